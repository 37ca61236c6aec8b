/*
 * Gives scripts the Scene type with its build index as a getter, its name and an argument-less
 * constructor.
 */
#include "scene/Scene.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

void Scene::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Scene>("Scene")
      .Set("GetBuildIndex", &Scene::GetBuildIndex)
      .Set("name", &Scene::name)
      .Constructors<Scene()>();
}

}  // namespace VorrelEngine
