/*
 * Runs short Lua scripts against the bindings of prefabs, scenes and the scene manager, and
 * compares the results with the C++ side. Each test has its own Lua state, and the types are
 * registered in it before a script runs. Scripts leave their results in global variables, because
 * Get reads globals and a chunk's locals are gone once it ends.
 */
#include "SceneFixture.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

// A state of its own holding the object model's script types and the three of scenes and
// prefabs; the engine's scene manager sees the scene files 1 and 2.
class SceneScriptTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WriteScene("Level1.json", 1, {});
    WriteScene("Level2.json", 2, {});
    LoadAssets();
    GameObject::RegisterLua(bind);
    Component::RegisterLua(bind);
    Scene::RegisterLua(bind);
    SceneManager::RegisterLua(bind);
    Prefab::RegisterLua(bind);
  }
  // The state may still hold objects made by a script, so it is closed before the base fixture is
  // taken down.
  void TearDown() override {
    bind->CloseState();
    SceneFixture::TearDown();
  }
  Scripting::LuaState& Lua() { return *bind->GetState(); }

  std::shared_ptr<LuaBindManager> bind = std::make_shared<LuaBindManager>();
};

TEST_F(SceneScriptTest, APrefabMadeByAScriptMakesLinkedInstances) {
  // Covers both ways of calling the constructor; the colon form passes the type table as an extra
  // argument, which the binding has to accept.
  Lua().RunString(
      "local prefab = Prefab.new()\n"
      "local object = prefab:CreateGameObject()\n"
      "name = object:GetName()\n"
      "again = Prefab:new():CreateGameObject() ~= nil\n");
  EXPECT_EQ(Lua().Get<std::string>("name"), "Game Object");
  EXPECT_TRUE(Lua().Get<bool>("again"));
  const auto made = objects->GetAllGameObjects(PrefabTemplate);
  ASSERT_EQ(made.size(), 2u) << "the two instances; the templates are hidden";
  EXPECT_NE(made[0]->GetPrefab(), nullptr);
}

TEST_F(SceneScriptTest, ScriptsReachTheEnginesSceneManagerAndItsScenes) {
  auto engineManager = SceneManager::GetSceneManager();
  Lua().RunString(
      "local manager = SceneManager.GetSceneManager()\n"
      "count = manager:GetSceneCount()\n"
      "current = manager:GetCurrentScene().name\n"
      "SceneManager.LoadSceneByIndex(2)\n"
      "local scene = Scene.new()\n"
      "scene.name = 'Renamed'\n"
      "renamed = scene.name\n"
      "index = scene:GetBuildIndex()\n"
      "separate = SceneManager.new():GetSceneCount()\n");
  // Compared with the engine's own manager rather than a fixed number, since the script must reach
  // that same object; SceneManager.new below makes a separate one.
  EXPECT_EQ(Lua().Get<int>("count"), static_cast<int>(engineManager->GetSceneCount()));
  EXPECT_EQ(Lua().Get<std::string>("current"), engineManager->GetCurrentScene()->name);
  EXPECT_EQ(engineManager->GetRequestedIndex(), 2) << "the static request reaches the engine's manager";
  EXPECT_EQ(Lua().Get<std::string>("renamed"), "Renamed");
  EXPECT_EQ(Lua().Get<int>("index"), 0);
  EXPECT_EQ(Lua().Get<int>("separate"), 3) << "Default and the two files";
}

}  // namespace
}  // namespace SceneTests
