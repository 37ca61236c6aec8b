#pragma once
#include <memory>
#include <string>

#include "assets/Asset.h"

namespace VorrelEngine {

class AssetKindRegistry;
class LuaBindManager;
class Script;

// One Lua script file of the asset tree. Its text is not kept: a Script component reads and runs
// the file at `filePath` (relative to the working directory) each time it wakes. Constructing the
// first script of the process brings up the Lua state.
class LuaScript : public Asset {
public:
  explicit LuaScript(std::string scriptName);
  // A script named "luaScript" with no file.
  LuaScript();
  ~LuaScript() override;

  // ".lua" files, JSON files of "Type" "LuaScript", and saving and deleting scripts.
  static void RegisterAssetKinds(AssetKindRegistry& registry);
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::shared_ptr<VorrelEngine::Script> Script;  // a link scripts may read and write; the engine leaves it empty
  std::string filePath;
};

}  // namespace VorrelEngine
