#pragma once
#include <memory>

#include "collision/CollisionInfo2D.h"

namespace VorrelEngine {

class Collider2D;
class LuaBindManager;

// The event interface of every game object and component. An event is named by a pointer to
// one of these operations and handed to a game object or to the manager's broadcast, which
// decide who receives it. Every callback does nothing unless a class overrides it.
class Message {
public:
  virtual ~Message();

  virtual void DrawInspector() {}
  virtual void Reserved() {}

  // The callbacks, in alphabetical order.
  virtual void Awake() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationFocus() {}
  virtual void OnApplicationPause() {}
  virtual void OnApplicationQuit() {}
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}
  virtual void OnCollisionEnter(CollisionInfo2D) {}
  virtual void OnCollisionExit(CollisionInfo2D) {}
  virtual void OnCollisionStay(CollisionInfo2D) {}
  virtual void OnDestroy() {}
  virtual void OnDisable() {}
  virtual void OnEnable() {}
  virtual void OnGUI() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnParticleCollision() {}
  virtual void OnParticleTrigger() {}
  virtual void OnPostRender() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTriggerEnter(const Collider2D&) {}
  virtual void OnTriggerExit(const Collider2D&) {}
  virtual void OnTriggerStay(const Collider2D&) {}
  virtual void Reset() {}
  virtual void Start() {}
  virtual void Update() {}

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

// The three shapes of event that game objects and the manager pass on.
using MessageEvent = void (Message::*)();
using CollisionEvent = void (Message::*)(CollisionInfo2D);
using TriggerEvent = void (Message::*)(const Collider2D&);

}  // namespace VorrelEngine
