#include <string>

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "graphics/Shader.h"
#include "scene/Prefab.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"

namespace VorrelEngine {

// Sits with the asset kinds' list, since it hands out each kind by its own type.
// No "new": scripts reach the one manager through GetAssetManager. A script's reference shares
// the singleton, so collecting it releases only that share. A name that no asset has gives nil.
void AssetManager::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  using AM = AssetManager;
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<AssetManager>("AssetManager")
      .Set("GetAssetManager", &AM::GetAssetManager)
      .Set("GetPrefab", static_cast<std::shared_ptr<Prefab> (AM::*)(const std::string&)>(&AM::GetPrefab))
      .Set("GetLuaScript", &AM::GetLuaScript)
      .Set("GetAudioClip", static_cast<std::shared_ptr<AudioClip> (AM::*)(const std::string&)>(&AM::GetAudioClip))
      .Set("GetShader", static_cast<std::shared_ptr<Shader> (AM::*)(const std::string&)>(&AM::GetShader));
}

}  // namespace VorrelEngine
