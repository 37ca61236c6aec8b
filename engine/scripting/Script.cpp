#include "scripting/Script.h"

#include <utility>

#include "collision/Collider2D.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "utilities/Debug.h"
#include "vorrelengine/SceneApi.h"

namespace VorrelEngine {
namespace {

using Scripting::LuaResult;
using Scripting::LuaTable;

// Logs the error, stops play and destroys everything the editor does not hide; the scene
// manager then stops and reloads the scene for editing.
void StopOnScriptError(const std::string& message) {
  Debug::Log(Lua_Error, message);
  StopPlay();
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  for (const auto& object : objects->GetAllGameObjects(HideInEditor)) objects->Destroy(object);
}

// Pushes environment[callback], read through the environment's fallback to the globals; false
// (nothing pushed) when it is nil. Errors of a metamethod on the way are thrown.
bool PushCallback(lua_State* L, const LuaTable& environment, const char* callback) {
  environment.Push(L);
  lua_pushstring(L, callback);
  if (lua_rawget(L, -2) == LUA_TNIL) {
    lua_pop(L, 1);
    lua_pushstring(L, callback);
    Scripting::Detail::GetField(L, -2);
  }
  lua_remove(L, -2);
  if (!lua_isnil(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

// Calls the environment's function of the callback's name, if it has one, under the traceback
// handler, with the `count` arguments `push` puts on the stack. Whatever is found is called: a
// value that is no function fails like any error.
template <class PushArguments>
LuaResult CallIn(const LuaTable& environment, const char* callback, int count, const PushArguments& push) {
  lua_State* L = environment.State();
  Scripting::Detail::StackRestore restore(L);
  luaL_checkstack(L, count + 4, "too many arguments");
  lua_pushcfunction(L, &Scripting::Detail::Traceback);
  try {
    if (!PushCallback(L, environment, callback)) return {};
  } catch (const Scripting::LuaError& e) {
    return {false, e.what()};
  }
  push(L);
  return Scripting::Detail::FinishProtectedCall(L, count);
}

// A failing script ends the walk over this component's scripts for this call.
template <class PushArguments>
void Forward(std::unordered_map<std::string, ScriptEnvironment>& environments, const char* callback, int count,
             const PushArguments& push) {
  bool stateChecked = false;
  for (auto& entry : environments) {
    const LuaTable& environment = entry.second.environment;
    // Never woke, or its state has closed since.
    if (!environment) continue;
    if (!stateChecked) {
      if (!GetLuaState()) return;
      stateChecked = true;
    }
    const LuaResult result = CallIn(environment, callback, count, push);
    if (!result) {
      StopOnScriptError(result.error);
      return;
    }
  }
}

void NoArguments(lua_State*) {}

// The other collider as a shared value, so a script may keep it; nil for a collider that no
// shared pointer owns.
std::shared_ptr<Collider2D> Shared(const Collider2D& other) {
  return const_cast<Collider2D&>(other).weak_from_this().lock();
}

}  // namespace

Script::Script(std::string name) : Component(std::move(name)) {}

Script::~Script() = default;

std::shared_ptr<Component> Script::Create(std::shared_ptr<GameObject>) { return std::make_shared<Script>(); }

std::shared_ptr<Component> Script::Clone() {
  auto copy = std::make_shared<Script>();
  CopyInto(*copy);
  return copy;
}

void Script::CopyInto(Script& copy) const {
  copy.SetEnabled(IsEnabled());
  copy.shownOrder = shownOrder;
  copy.hideFlags = hideFlags;
  copy.updateEnabled = updateEnabled;
  copy.luaScripts = luaScripts;
  copy.environments = environments;
}

void Script::Awake() {
  std::shared_ptr<Scripting::LuaState> state = GetLuaState();
  if (!state) return;
  for (auto& entry : environments) {
    ScriptEnvironment& script = entry.second;
    script.environment = state->NewEnvironment();
    // Read from disk every time, so an edited file runs its new text at the next wake.
    const std::string path = script.script ? script.script->filePath : std::string();
    LuaResult result = state->ProtectedRunFile(path, script.environment);
    if (result) result = CallIn(script.environment, "Awake", 1, [this](lua_State* L) { PushOwner(L); });
    if (!result) {
      StopOnScriptError(result.error);
      return;
    }
  }
}

void Script::Start() { Forward(environments, "Start", 0, NoArguments); }
void Script::Update() { Forward(environments, "Update", 1, [this](lua_State* L) { PushOwner(L); }); }
void Script::FixedUpdate() { Forward(environments, "FixedUpdate", 0, NoArguments); }
void Script::LateUpdate() { Forward(environments, "LateUpdate", 0, NoArguments); }

void Script::OnCollisionEnter(CollisionInfo2D collision) { ForwardCollision("OnCollisionEnter", collision); }
void Script::OnCollisionStay(CollisionInfo2D collision) { ForwardCollision("OnCollisionStay", collision); }
void Script::OnCollisionExit(CollisionInfo2D collision) { ForwardCollision("OnCollisionExit", collision); }

void Script::OnTriggerEnter(const Collider2D& other) { ForwardTrigger("OnTriggerEnter", other); }
void Script::OnTriggerStay(const Collider2D& other) { ForwardTrigger("OnTriggerStay", other); }
void Script::OnTriggerExit(const Collider2D& other) { ForwardTrigger("OnTriggerExit", other); }

void Script::ForwardCollision(const char* callback, const CollisionInfo2D& collision) {
  Forward(environments, callback, 1, [&collision](lua_State* L) { Scripting::PushValue(L, collision); });
}

void Script::ForwardTrigger(const char* callback, const Collider2D& other) {
  const std::shared_ptr<Collider2D> shared = Shared(other);
  Forward(environments, callback, 1, [&shared](lua_State* L) { Scripting::PushValue(L, shared); });
}

void Script::PushOwner(lua_State* L) {
  if (!gameObject) {
    lua_pushnil(L);
    return;
  }
  if (ownerValueOf == gameObject.get() && ownerValue && ownerValue.State() == L) {
    ownerValue.Push(L);
    return;
  }
  Scripting::PushValue(L, gameObject);
  ownerValue = Scripting::LuaRef(L, -1);
  ownerValueOf = gameObject.get();
}

void Script::OnDetach(std::shared_ptr<GameObject> owner) {
  // The kept value holds the object; let it go with the object.
  ownerValue.Reset();
  ownerValueOf = nullptr;
  Component::OnDetach(std::move(owner));
}

void Script::SetEnabledUpdate(bool value) {
  if (value == updateEnabled) return;
  updateEnabled = value;
  if (value) OnEnable();
  else OnDisable();
}

bool Script::GetIsActiveAndEnabled() const {
  return updateEnabled && gameObject && gameObject->GetActiveInHierarchy();
}

Scripting::LuaTable Script::GetLuaEnvironment(const std::string& scriptName) const {
  auto found = environments.find(scriptName);
  return found == environments.end() ? LuaTable() : found->second.environment;
}

std::shared_ptr<LuaScript> Script::GetLuaScript(const std::string& scriptName) const {
  auto found = environments.find(scriptName);
  return found == environments.end() ? nullptr : found->second.script;
}

}  // namespace VorrelEngine
