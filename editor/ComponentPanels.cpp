#include "ComponentPanels.h"

#include "ComponentPanel.h"
#include "audio/AudioSource.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"
#include "component/ComponentInspectors.h"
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

namespace VorrelEditor {

using VorrelEngine::ComponentInspectors;

void RegisterComponentPanels() {
  using namespace VorrelEngine;
  ComponentInspectors::SetFallback(&DrawFrameOnlyPanel);
  RegisterFieldPanel<Transform>("Transform");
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
  RegisterFieldPanel<Waypoint>("Waypoint");
  RegisterFieldPanel<Script>("Script");
  RegisterFieldPanel<Dialogue>("Dialogue");
  RegisterFieldPanel<Animator>("Animator");
  RegisterFieldPanel<Emitter>("Emitter");
  RegisterFieldPanel<IKJoint>("IKJoint");
  RegisterFieldPanel<IKArm>("IK Arm");
  RegisterFieldPanel<IKSnake>("IK Snake");
  RegisterFieldPanel<IKTentacle>("IKTentacle");
  RegisterFieldPanel<Canvas>("Canvas");
  RegisterFieldPanel<Button>("Button");
  RegisterFieldPanel<Image>("Image");
}

}  // namespace VorrelEditor
