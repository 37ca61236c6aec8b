/*
 * Makes the bound Lua states the script tests run in, and evaluates chunks in them. A manager
 * reads InputKeys.lua relative to the working directory, so each one is bound inside a temporary
 * folder.
 */
#include "LuaBindTestSupport.h"

#include "support/TestSupport.h"

namespace LuaBindTest {

namespace {
const char* const kInputKeysPath = "Resources/LuaScripts/InputKeys.lua";
}

std::shared_ptr<VorrelEngine::LuaBindManager> BoundManager() {
  static const std::shared_ptr<VorrelEngine::LuaBindManager> manager = [] {
    TestSupport::TempDir folder;
    folder.Write(kInputKeysPath,
                 "local registry = debug.getregistry()\n"
                 "registry.inputKeysRuns = (registry.inputKeysRuns or 0) + 1\n");
    // Declared after the folder, so it is destroyed before it.
    TestSupport::ScopedWorkingDir inFolder(folder.Path());
    return VorrelEngine::LuaBindManager::GetLuaBindManager();
  }();
  return manager;
}

VorrelEngine::Scripting::LuaState& BoundState() { return *BoundManager()->GetState(); }

VorrelEngine::Scripting::LuaState& ProcessState() {
  // Called first so that the process state is bound in the temporary folder, whichever accessor a
  // test uses first.
  BoundManager();
  return *VorrelEngine::GetLuaState();
}

std::shared_ptr<VorrelEngine::LuaBindManager> BindInFolder(const char* inputKeys) {
  TestSupport::TempDir folder;
  if (inputKeys) folder.Write(kInputKeysPath, inputKeys);
  TestSupport::ScopedWorkingDir inFolder(folder.Path());
  auto manager = std::make_shared<VorrelEngine::LuaBindManager>();
  manager->BindAll();
  return manager;
}

std::string ErrorOf(VorrelEngine::Scripting::LuaState& lua, const std::string& chunk) {
  lua.Set("__chunk", chunk);
  // A chunk that returns nothing leaves select empty, and `or` turns that into ''. A chunk that
  // returns a value gives that value instead, and one that does not compile gives pcall's
  // complaint about calling nil, not the syntax error.
  std::string error = Eval<std::string>(lua, "select(2, pcall(load(__chunk))) or ''");
  lua.RunString("__chunk = nil");
  return error;
}

std::filesystem::path AssetInputKeysFile() {
  return std::filesystem::path(__FILE__).parent_path() / "../../assets" / kInputKeysPath;
}

}  // namespace LuaBindTest
