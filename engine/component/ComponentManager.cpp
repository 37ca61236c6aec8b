#include "component/ComponentManager.h"

#include <cassert>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/AudioSource.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/PolygonCollider2D.h"
#include "dialogue/Dialogue.h"
#include "game/ParallaxBackground.h"
#include "game/WindZone.h"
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

// The factory holds no state of its own; the prototype table is process-wide.
struct ComponentManager::Impl {};

namespace {

using PrototypeTable = std::unordered_map<std::string, std::shared_ptr<Component>>;

template <typename T>
std::pair<std::string, std::shared_ptr<Component>> Prototype() {
  return {T::TypeName, std::make_shared<T>()};
}

// Every prototype is a real default instance, so building the table takes one object id per
// entry. "Script" is listed twice; the second entry finds the name taken and is dropped.
PrototypeTable BuildPrototypes() {
  std::vector<std::pair<std::string, std::shared_ptr<Component>>> entries;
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
  entries.push_back(Prototype<Script>());
  entries.push_back(Prototype<Emitter>());
  entries.push_back(Prototype<::ParallaxBackground>());
  entries.push_back(Prototype<::WindZone>());
  entries.push_back(Prototype<Canvas>());
  entries.push_back(Prototype<Button>());
  entries.push_back(Prototype<Image>());
  entries.push_back(Prototype<Dialogue>());
  PrototypeTable table;
  for (auto& entry : entries) table.insert(std::move(entry));
  return table;
}

}  // namespace

ComponentManager::ComponentManager() : impl(std::make_unique<Impl>()) {}

ComponentManager::~ComponentManager() = default;

std::shared_ptr<ComponentManager> ComponentManager::GetComponentManager() {
  static std::shared_ptr<ComponentManager> instance = std::make_shared<ComponentManager>();
  assert(instance && "cm");
  return instance;
}

namespace {

// Built once, on the first use; a function-local static is initialised exactly once.
PrototypeTable& Prototypes() {
  static PrototypeTable prototypes = BuildPrototypes();
  return prototypes;
}

}  // namespace

std::shared_ptr<Component> ComponentManager::CreateComponent(const std::string& typeName,
                                                             std::shared_ptr<GameObject> owner) {
  const PrototypeTable& prototypes = Prototypes();
  const auto found = prototypes.find(typeName);
  if (found == prototypes.end()) return nullptr;
  return found->second->Create(std::move(owner));
}

bool ComponentManager::RegisterComponent(const std::shared_ptr<Component>& prototype) {
  if (!prototype) return false;
  return Prototypes().emplace(prototype->GetTypeName(), prototype).second;
}

}  // namespace VorrelEngine
