/*
 * Builds the ordered table of component prototypes, each pairing a type's name with a shared
 * default instance. The engine's components come first, then those the game supplies through a
 * callback, then the UI and dialogue ones. Order matters, because a name already taken wins over a
 * later entry with the same name.
 */
#include <memory>
#include <utility>

#include "audio/AudioSource.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/PolygonCollider2D.h"
#include "component/ComponentManager.h"
#include "dialogue/Dialogue.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animator.h"
#include "graphics/particles/Emitter.h"
#include "graphics/text/TextRenderer.h"
#include "ik/IKArm.h"
#include "ik/IKJoint.h"
#include "ik/IKSnake.h"
#include "ik/IKTentacle.h"
#include "pathfinding/Pathfinding.h"
#include "pathfinding/Waypoint.h"
#include "physics/RigidBody.h"
#include "scripting/Script.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"

namespace VorrelEngine {

namespace {

// T needs a static TypeName and a default constructor; the constructor runs here, with whatever
// side effects it has.
template <typename T>
ComponentManager::Prototype Prototype() {
  return {T::TypeName, std::make_shared<T>()};
}

}  // namespace

// Every prototype is a real default instance, so building the table takes one object id per
// entry. "Script" is listed twice; the second entry finds the name taken and is dropped.
std::vector<ComponentManager::Prototype> MakeComponentPrototypes(
    const ComponentManager::PrototypeListMaker& gamePrototypes) {
  std::vector<ComponentManager::Prototype> entries;
  // 20 entries before the game's, 2 from the game and 4 after make 26. It is only a capacity, so a
  // game with more components just makes the vector grow.
  entries.reserve(26);
  entries.push_back(Prototype<Transform>());
  entries.push_back(Prototype<RigidBody>());
  entries.push_back(Prototype<Animator>());
  entries.push_back(Prototype<SpriteRenderer>());
  entries.push_back(Prototype<Light>());
  entries.push_back(Prototype<Camera>());
  entries.push_back(Prototype<AudioSource>());
  entries.push_back(Prototype<BoxCollider2D>());
  entries.push_back(Prototype<CircleCollider2D>());
  entries.push_back(Prototype<PolygonCollider2D>());
  entries.push_back(Prototype<Script>());
  entries.push_back(Prototype<Waypoint>());
  entries.push_back(Prototype<Pathfinding>());
  entries.push_back(Prototype<IKJoint>());
  entries.push_back(Prototype<IKArm>());
  entries.push_back(Prototype<IKSnake>());
  entries.push_back(Prototype<IKTentacle>());
  entries.push_back(Prototype<TextRenderer>());
  // The repeat still constructs a Script and so takes an object id; removing it would change how
  // many ids the table uses.
  entries.push_back(Prototype<Script>());
  entries.push_back(Prototype<Emitter>());
  // The game's own components ("ParallaxBackground", "WindZone" in Kethra), handed from above.
  if (gamePrototypes) {
    // Entries keep the game's own order. Placed here, a game component named like one above is
    // dropped, while one named like Canvas or another below would take that name first.
    for (auto& entry : gamePrototypes()) entries.push_back(std::move(entry));
  }
  entries.push_back(Prototype<Canvas>());
  entries.push_back(Prototype<Button>());
  entries.push_back(Prototype<Image>());
  entries.push_back(Prototype<Dialogue>());
  return entries;
}

}  // namespace VorrelEngine
