#include "ComponentPanels.h"

#include "ComponentPanel.h"
#include "audio/AudioSource.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"
#include "component/ComponentInspectors.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/text/TextRenderer.h"
#include "pathfinding/Pathfinding.h"
#include "physics/RigidBody.h"

namespace VorrelEditor {

using VorrelEngine::Component;
using VorrelEngine::ComponentInspectors;

namespace {

// The header label of T's panel; one per class, so the drawer below needs no state.
template <typename T>
const char* panelLabel = nullptr;

// A panel that is the frame and the class's field list.
template <typename T>
void RegisterFieldPanel(const char* label) {
  panelLabel<T> = label;
  ComponentInspectors::Register(T::TypeName, [](Component& component) {
    return DrawFieldPanel(static_cast<T&>(component), panelLabel<T>, [](T& c) { return c.GetFields(); });
  });
}

}  // namespace

void RegisterComponentPanels() {
  using namespace VorrelEngine;
  ComponentInspectors::SetFallback(&DrawFrameOnlyPanel);
  RegisterFieldPanel<AudioSource>("AudioSource");
  RegisterFieldPanel<Camera>("Camera");
  RegisterFieldPanel<Light>("Light");
  RegisterFieldPanel<SpriteRenderer>("Sprite Renderer");
  RegisterFieldPanel<TextRenderer>("Text Renderer");
  RegisterFieldPanel<BoxCollider2D>("Box Collider 2D");
  RegisterFieldPanel<CircleCollider2D>("Circle Collider 2D");
  RegisterFieldPanel<LineCollider2D>("Line Collider 2D");
  RegisterFieldPanel<PolygonCollider2D>("Polygon Collider 2D");
  RegisterFieldPanel<RigidBody>("RigidBody");
  RegisterFieldPanel<Pathfinding>("Pathfinding");
}

}  // namespace VorrelEditor
