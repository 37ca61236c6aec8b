/*
 * Binds the object manager for Lua scripts: access to the shared instance, creation, destruction,
 * and look-ups by name and tag.
 */
#include <memory>
#include <string>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// FlushDestroyed is not bound here, so a script's Destroy only queues and deactivates objects;
// they stay registered until the engine flushes the queue.
void GameObjectManager::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  using GOM = GameObjectManager;
  // Needs a non-null bind that already holds a state, as neither is checked.
  Scripting::LuaState& lua = *bind->GetState();
  // "new" makes a separate, empty manager; scripts use the one GetGameObjectManager returns.
  lua.NewUsertype<GameObjectManager>("GameObjectManager")
      .Set("GetGameObjectManager", &GOM::GetGameObjectManager)
      .Set("Instantiate",
           Scripting::Overloads(static_cast<std::shared_ptr<GameObject> (GOM::*)(const std::string&)>(&GOM::Instantiate),
                                static_cast<std::shared_ptr<GameObject> (GOM::*)(const std::shared_ptr<GameObject>&)>(
                                    &GOM::Instantiate)))
      .Set("Destroy", &GOM::Destroy)
      .Set("GetGameObjectByName", &GOM::GetGameObjectByName)
      .Set("GetGameObjectsByName", &GOM::GetGameObjectsByName)
      .Set("GetGameObjectByTag", &GOM::GetGameObjectByTag)
      .Set("GetGameObjectsByTag", &GOM::GetGameObjectsByTag)
      .Constructors<GameObjectManager()>();
}

}  // namespace VorrelEngine
