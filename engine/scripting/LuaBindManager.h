#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "scripting/lua/LuaIdentity.h"
#include "scripting/lua/LuaState.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

// Only named here: every class that pushes an object of it includes that class's own header.
class Object;

namespace Scripting {
// Script values of game objects and components compare by object id, whatever class each
// value was pushed as (a component and the transform it is are the same object). Every file
// that binds or pushes such classes includes this header, so the rule is seen everywhere.
template <class T>
struct Identity<T, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static constexpr bool enabled = true;
  static std::uint64_t Of(const T& object) { return object.GetObjectID(); }
};
}  // namespace Scripting

// Owns the engine's one Lua state and publishes the script API into it. The first call of the
// accessor creates the state, registers every script class, enumeration and global function,
// then runs "Resources/LuaScripts/InputKeys.lua" in the globals; a failing or missing file is
// logged as a Lua error and the engine goes on without the names it would have defined.
//
// The state lives until shut-down closes it (CloseLuaState), after the game objects and assets
// are gone and while every other service is still up: collecting script values runs engine
// destructors, which may still reach those services. Nothing closes it at process exit.
class LuaBindManager : public Manager, public std::enable_shared_from_this<LuaBindManager> {
public:
  // A new state with the script libraries opened and nothing registered. Owned by a shared
  // pointer, since each registration receives one.
  LuaBindManager();
  ~LuaBindManager() override;

  // The process's manager, bound on the first call; later calls only return it.
  static std::shared_ptr<LuaBindManager> GetLuaBindManager();

  bool Initialise() override;    // true; all set-up happens in the accessor
  bool Uninitialise() override;  // true; the state is closed by CloseState

  // Registers the whole script API in its fixed order, then runs InputKeys.lua. Does nothing
  // once the state is closed.
  void BindAll();

  // Empty once the state is closed.
  std::shared_ptr<Scripting::LuaState> GetState() const;

  // Collects every script value (releasing the engine objects scripts held) and closes the
  // state. A copy of the state pointer kept elsewhere keeps it open; that is logged as an error.
  // Later calls do nothing.
  void CloseState();

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The process's Lua state: the manager's state, creating and binding it on first use. Empty
// after CloseLuaState. Callers ask again each time rather than keep the pointer.
std::shared_ptr<Scripting::LuaState> GetLuaState();

// Shut-down's close of the process's state; does nothing when no state was ever created.
void CloseLuaState();

// Registers the whole script API in its fixed order and runs InputKeys.lua. The list names every
// class with a script face, so it sits above them all, in registration/ScriptApiRegistration.cpp.
void RegisterScriptApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
