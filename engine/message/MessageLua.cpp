/*
 * Makes the Message callbacks available to Lua under the type name "Script". Every callback is
 * bound by hand under its C++ name, so a callback added to Message stays unknown to scripts until
 * it gets an entry here. DrawInspector and Reserved are not bound.
 */
#include "collision/Collider2D.h"
#include "message/Message.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// Each callback is bound to its virtual operation, so calling it on a script value runs the
// override of the object's own class.
void Message::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  // Needs a bind manager that already has a state, as both pointers are dereferenced without a
  // test.
  Scripting::LuaState& lua = *bind->GetState();
  // A value made by the constructor is a plain Message, so each of its callbacks does nothing when
  // called. The collision callbacks take their CollisionInfo2D by value, while the trigger
  // callbacks take a Collider2D by reference, and the bound signatures keep that difference.
  lua.NewUsertype<Message>("Script")
      .Constructors<Message()>()
      .Set("Awake", &Message::Awake)
      .Set("FixedUpdate", &Message::FixedUpdate)
      .Set("LateUpdate", &Message::LateUpdate)
      .Set("OnAnimatorMove", &Message::OnAnimatorMove)
      .Set("OnApplicationFocus", &Message::OnApplicationFocus)
      .Set("OnApplicationPause", &Message::OnApplicationPause)
      .Set("OnApplicationQuit", &Message::OnApplicationQuit)
      .Set("OnBecameInvisible", &Message::OnBecameInvisible)
      .Set("OnBecameVisible", &Message::OnBecameVisible)
      .Set("OnCollisionEnter", &Message::OnCollisionEnter)
      .Set("OnCollisionExit", &Message::OnCollisionExit)
      .Set("OnCollisionStay", &Message::OnCollisionStay)
      .Set("OnDestroy", &Message::OnDestroy)
      .Set("OnDisable", &Message::OnDisable)
      .Set("OnEnable", &Message::OnEnable)
      .Set("OnGUI", &Message::OnGUI)
      .Set("OnMouseDown", &Message::OnMouseDown)
      .Set("OnMouseDrag", &Message::OnMouseDrag)
      .Set("OnMouseEnter", &Message::OnMouseEnter)
      .Set("OnMouseExit", &Message::OnMouseExit)
      .Set("OnMouseOver", &Message::OnMouseOver)
      .Set("OnMouseUp", &Message::OnMouseUp)
      .Set("OnMouseUpAsButton", &Message::OnMouseUpAsButton)
      .Set("OnParticleCollision", &Message::OnParticleCollision)
      .Set("OnParticleTrigger", &Message::OnParticleTrigger)
      .Set("OnPostRender", &Message::OnPostRender)
      .Set("OnTransformChildrenChanged", &Message::OnTransformChildrenChanged)
      .Set("OnTransformParentChanged", &Message::OnTransformParentChanged)
      .Set("OnTriggerEnter", &Message::OnTriggerEnter)
      .Set("OnTriggerExit", &Message::OnTriggerExit)
      .Set("OnTriggerStay", &Message::OnTriggerStay)
      .Set("Reset", &Message::Reset)
      .Set("Start", &Message::Start)
      .Set("Update", &Message::Update);
}

}  // namespace VorrelEngine
