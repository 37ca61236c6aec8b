/*
 * Publishes the scene manager to scripts. Requests go through lambdas that fetch the engine's
 * manager, while the count and the scene lookups are bound as members and answer for the object
 * they are called on.
 */
#include <cstdint>
#include <string>

#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

void SceneManager::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  // The reference outlives the temporary pointer because the bind manager keeps its own, so this
  // must run before CloseState empties it.
  Scripting::LuaState& lua = *bind->GetState();
  // The requests are static: they always reach the engine's scene manager, never one a script
  // made with "new".
  lua.NewUsertype<SceneManager>("SceneManager")
      .Set("GetSceneManager", &SceneManager::GetSceneManager)
      .Set("GetSceneCount", &SceneManager::GetSceneCount)
      .Set("Restart", [] { SceneManager::GetSceneManager()->Restart(); })
      .Set("Quit", [] { SceneManager::GetSceneManager()->Quit(); })
      .Set("LoadSceneByIndex",
           [](std::uint64_t index) { SceneManager::GetSceneManager()->LoadSceneByIndex(static_cast<std::int32_t>(index)); })
      .Set("LoadSceneByName",
           [](const std::string& name) { SceneManager::GetSceneManager()->LoadSceneByName(name.c_str()); })
      .Set("GetSceneByIndex", &SceneManager::GetSceneByIndex)
      .Set("GetCurrentScene", &SceneManager::GetCurrentScene)
      .Constructors<SceneManager()>();
}

}  // namespace VorrelEngine
