#include "scripting/LuaScript.h"

#include "assets/AssetKindHelpers.h"
#include "assets/AssetPaths.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

LuaScript::LuaScript(std::string scriptName) : Asset(std::move(scriptName)) {
  // The first script brings up the Lua state and the script API (the accessor also runs
  // InputKeys.lua); nothing keeps the state pointer here, so shut-down's close is the last word.
  static const bool luaStateCreated = (LuaBindManager::GetLuaBindManager(), true);
  (void)luaStateCreated;
}

LuaScript::LuaScript() : LuaScript("luaScript") {}

LuaScript::~LuaScript() = default;

void LuaScript::RegisterAssetKinds(AssetKindRegistry& registry) {
  registry.RegisterFileKind(AssetFileType::LuaScript,
                            AssetKinds::FileKind<LuaScript>(&AssetManager::GetLuaScripts, [](const AssetFile& file) {
                              auto script = std::make_shared<LuaScript>(file.name);
                              script->filePath = AssetPaths::ScriptFilePath(file.folder, file.name);
                              return script;
                            }));
  registry.RegisterJsonKind("LuaScript", AssetKinds::JsonKind<LuaScript>(0, "Lua Script", &AssetManager::GetLuaScripts,
                                                                         [] { return std::make_shared<LuaScript>(); }));
  registry.RegisterStoredKind(StoredAssetKind::LuaScript,
                              AssetKinds::SavedAndDeletedKind<LuaScript>(&AssetManager::GetLuaScripts));
}

}  // namespace VorrelEngine
