/*
 * Makes game objects usable from Lua scripts. RegisterLua binds the class as a usertype, pairing
 * script names with member functions, and then stores NewGameObject in the class's global table
 * under "new". Most calls therefore go straight to the C++ methods. The code here adds work of its
 * own in two places: construction, where the Lua stack is read by hand to accept two call styles,
 * and the list-filling queries, where a C++ result is copied into a table the script supplied.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioSource.h"
#include "collision/Collider2D.h"
#include "dialogue/Dialogue.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animator.h"
#include "graphics/particles/Emitter.h"
#include "graphics/text/TextRenderer.h"
#include "ik/IKArm.h"
#include "ik/IKSnake.h"
#include "object/GameObject.h"
#include "pathfinding/Pathfinding.h"
#include "physics/RigidBody.h"
#include "scripting/LuaBindManager.h"
#include "scripting/Script.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"

namespace VorrelEngine {

namespace {

using Scripting::Guarded;

// "new" with no argument: a game object named "Game Object", made outside the manager and
// without a transform; with a game object: a copy of it. Either as GameObject.new(...) or
// GameObject:new(...).
int NewGameObject(lua_State* L) {
  return Guarded(L, [L]() -> int {
    // The colon form passes the class table as a hidden first argument, so the real arguments then
    // start at 2. GameObject:new(source) has a top of 2 and first = 2, giving count 1;
    // GameObject.new() has a top of 0 and first = 1, giving count 0.
    const int first = lua_istable(L, 1) ? 2 : 1;
    const int count = lua_gettop(L) - first + 1;
    if (count == 0) {
      Scripting::PushNew<GameObject>(L, std::string("Game Object"));
      return 1;
    }
    // The type is tested before Get, so a lone argument of another kind, such as a string, falls
    // through to the error below instead of being read as a game object.
    if (count == 1 && Scripting::Stack<GameObject>::Is(L, first)) {
      const GameObject& source = Scripting::Stack<GameObject>::Get(L, first);
      // This is the copy constructor alone. GameObjectManager::Instantiate goes further: it
      // replaces the copy's components with clones, registers the object and sends its creation
      // events, none of which happens here.
      Scripting::PushNew<GameObject>(L, source);
      return 1;
    }
    // Reached with two or more arguments, or with one that is not a game object. No return
    // statement follows, so this call must not come back; it has to leave by raising an error.
    Scripting::Detail::NoMatchingCall(L, first, "GameObject.new");
  });
}

// The list-filling queries append to the script's own table, after its last entry; an object
// without the component leaves its place empty, as in the returned lists.
void Append(const Scripting::LuaTable& list, const ComponentList& found) {
  // The length is read once, before the first write, so entries added by the loop do not shift the
  // positions of later ones. A table of length 3 gives first = 4.
  const std::size_t first = list.Length() + 1;
  // The position comes from i, not from a count of filled entries, which is what keeps a gap for
  // an empty component. With first = 4 and results A, empty, B, A lands at 4 and B at 6.
  for (std::size_t i = 0; i < found.size(); ++i) list.Set(first + i, found[i]);
}

}  // namespace

// Methods with several C++ overloads need a static_cast to name the one meant, because the address
// of an overloaded function is ambiguous. When an overload is added or its signature changes, the
// matching cast here has to follow.
void GameObject::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  using GO = GameObject;
  using Scripting::Overloads;
  // Both bind and the state it returns are dereferenced unchecked, so the Lua state must exist
  // before registration.
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<GameObject>("GameObject")
      .Bases<Object>()
      .Set("GetName", &Object::GetName)
      .Set("GetObjectID", &Object::GetObjectID)
      .Set("Compare", &Object::Compare)
      .Set("GetActiveInHierarchy", &GO::GetActiveInHierarchy)
      .Set("GetActiveSelf", &GO::GetActiveSelf)
      .Set("SetActive", &GO::SetActive)
      .Set("GetIsStatic", &GO::GetIsStatic)
      .Set("SetIsStatic", &GO::SetIsStatic)
      // The object's own tag: a change made through it changes the object's tag.
      .Set("GetTag", static_cast<Tag& (GO::*)()>(&GO::GetTag))
      .Set("SetTag", &GO::SetTag)
      .Set("CompareTag", &GO::CompareTag)
      .Set("GetLayer", &GO::GetLayer)
      .Set("SetLayer", Overloads(static_cast<void (GO::*)(std::uint64_t)>(&GO::SetLayer),
                                 static_cast<void (GO::*)(const LayerMask&)>(&GO::SetLayer)))
      .Set("GetGameObject", &GO::GetGameObject)
      .Set("GetTransform", &GO::GetTransform)
      .Set("GetCollider2D", &GO::GetCollider2D)
      .Set("DontDeleteOnLoad", &GO::DontDeleteOnLoad)
      .Set("AddAudioSourceComponent", &GO::AddAudioSourceComponent)
      .Set("AddLightSourceComponent", &GO::AddLightSourceComponent)
      .Set("AddComponent",
           Overloads(static_cast<std::shared_ptr<Component> (GO::*)(const std::string&)>(&GO::AddComponent),
                     static_cast<void (GO::*)(const std::shared_ptr<Transform>&)>(&GO::AddComponent),
                     static_cast<void (GO::*)(const std::shared_ptr<Collider2D>&)>(&GO::AddComponent),
                     static_cast<void (GO::*)(const std::shared_ptr<Component>&)>(&GO::AddComponent)))
      .Set("AddComponents", &GO::AddComponents)
      .Set("RemoveAllComponents", &GO::RemoveAllComponents)
      .Set("RemoveComponent",
           Overloads(static_cast<void (GO::*)(const std::string&)>(&GO::RemoveComponent),
                     static_cast<void (GO::*)(const std::shared_ptr<Component>&)>(&GO::RemoveComponent)))
      .Set("RemoveComponents", &GO::RemoveComponents)
      .Set("GetComponentSize", &GO::GetComponentSize)
      .Set("GetAllComponents", &GO::GetAllComponents)
      .Set("GetAllComponentsInChildren", &GO::GetAllComponentsInChildren)
      .Set("GetAllComponentsInParent", &GO::GetAllComponentsInParent)
      .Set("GetComponentInChildren", &GO::GetComponentInChildren)
      .Set("GetComponentInParent", &GO::GetComponentInParent)
      .Set("GetComponentsInChildren",
           Overloads(static_cast<ComponentList (GO::*)(const std::string&, bool, bool) const>(
                         &GO::GetComponentsInChildren),
                     [](const GO& self, const std::string& typeName, const Scripting::LuaTable& list, bool onlyDirect,
                        bool includeInactive) {
                       // The by-value overload runs first and its result is then copied, since the
                       // C++ list-filling overload takes a ComponentList and cannot write to a Lua
                       // table. Scripts pass the table as the second argument, ahead of the two
                       // flags.
                       Append(list, self.GetComponentsInChildren(typeName, onlyDirect, includeInactive));
                     }))
      .Set("GetComponentsInParent",
           Overloads(static_cast<ComponentList (GO::*)(const std::string&, bool) const>(&GO::GetComponentsInParent),
                     [](const GO& self, const std::string& typeName, const Scripting::LuaTable& list,
                        bool onlyParent) { Append(list, self.GetComponentsInParent(typeName, onlyParent)); }))
      // Typed getters: empty when the object has no such component.
      .Set("GetRigidBodyComponent", &GO::GetComponent<RigidBody>)
      .Set("GetSpriteRendererComponent", &GO::GetComponent<SpriteRenderer>)
      .Set("GetLightComponent", &GO::GetComponent<Light>)
      .Set("GetAudioComponent", &GO::GetComponent<AudioSource>)
      .Set("GetDialogueComponent", &GO::GetComponent<Dialogue>)
      .Set("GetAnimatorComponent", &GO::GetComponent<Animator>)
      .Set("GetScriptComponent", &GO::GetComponent<Script>)
      .Set("GetPathfindingComponent", &GO::GetComponent<Pathfinding>)
      .Set("GetIKSnakeComponent", &GO::GetComponent<IKSnake>)
      .Set("GetIKArmComponent", &GO::GetComponent<IKArm>)
      .Set("GetEmitterComponent", &GO::GetComponent<Emitter>)
      .Set("GetTextRendererComponent", &GO::GetComponent<TextRenderer>)
      .Set("GetButtonComponent", &GO::GetComponent<Button>)
      .Set("GetCanvasComponent", &GO::GetComponent<Canvas>)
      .Set("GetImageComponent", &GO::GetComponent<Image>)
      .Set("GetCameraComponent", &GO::GetComponent<Camera>);
  lua_State* L = lua.Handle();
  // Must come after the usertype registration above: the global has to hold the class table by
  // now, as setting a field on nil would raise a Lua error.
  lua_getglobal(L, "GameObject");
  lua_pushcfunction(L, &NewGameObject);
  // Index -2 is the class table, because the function was pushed on top of it. The call pops the
  // function and leaves the table.
  lua_setfield(L, -2, "new");
  // Removes the class table, so the stack ends at the height it had before the global was fetched.
  lua_pop(L, 1);
}

}  // namespace VorrelEngine
