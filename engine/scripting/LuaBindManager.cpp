#include "scripting/LuaBindManager.h"

#include <exception>

#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

// Never destroyed: the state must not close during static destruction, when the services
// its collectors reach may already be gone. Shut-down closes it instead.
std::shared_ptr<LuaBindManager>& ProcessManager() {
  static auto* manager = new std::shared_ptr<LuaBindManager>();
  return *manager;
}

}  // namespace

struct LuaBindManager::Impl {
  std::shared_ptr<Scripting::LuaState> state;
};

LuaBindManager::LuaBindManager() : Manager("LuaBind Manager", false), impl(std::make_unique<Impl>()) {
  impl->state = std::make_shared<Scripting::LuaState>();
}

LuaBindManager::~LuaBindManager() { CloseState(); }

std::shared_ptr<LuaBindManager> LuaBindManager::GetLuaBindManager() {
  std::shared_ptr<LuaBindManager>& manager = ProcessManager();
  if (!manager) {
    manager = std::make_shared<LuaBindManager>();
    manager->BindAll();
  }
  return manager;
}

bool LuaBindManager::Initialise() { return true; }

bool LuaBindManager::Uninitialise() { return true; }

std::shared_ptr<Scripting::LuaState> LuaBindManager::GetState() const { return impl->state; }

void LuaBindManager::CloseState() {
  if (!impl->state) return;
  std::shared_ptr<Scripting::LuaState> state = std::move(impl->state);
  try {
    state->CollectGarbage();
  } catch (const std::exception& e) {
    Debug::Log(Lua_Error, e.what());
  }
  // A kept copy would hold the state open into static destruction.
  if (state.use_count() > 1)
    Debug::Log(System_Error, "LuaBind Manager: the Lua state is still held and closes only when its last holder goes.");
}

void LuaBindManager::BindAll() {
  if (!impl->state) return;
  RegisterScriptApi(shared_from_this());
}

std::shared_ptr<Scripting::LuaState> GetLuaState() {
  static std::shared_ptr<LuaBindManager> manager = LuaBindManager::GetLuaBindManager();
  return manager->GetState();
}

void CloseLuaState() {
  if (const std::shared_ptr<LuaBindManager>& manager = ProcessManager()) manager->CloseState();
}

}  // namespace VorrelEngine
