#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/SceneManager.h"
#include "scripting/Script.h"
#include "support/TestSupport.h"

namespace ScriptTests {

using Lines = std::vector<std::string>;

// A game object of the fixture's scene: its name, hide flags and the scripts of its Script
// component ("Update Enabled" as given).
struct SceneObject {
  std::string name;
  std::vector<std::string> scripts;
  int hideFlags = 0;
  bool active = true;
  bool updateEnabled = true;
};

// An asset tree in a temporary working folder: Lua files under Resources/LuaScripts and a scene
// file of build index 1, scanned by the process's asset manager and played through the process's
// scene manager, with scripts running in the process's own Lua state. The tree's InputKeys.lua
// defines KEY_SPACE, the global list `trace` and `Record(...)`, which appends its arguments
// joined by spaces; every test reads `trace` back.
//
// The scene manager, the Lua state and the asset scan belong to the process, so each test runs in
// a process of its own (as CTest runs them).
class ScriptFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes Resources/LuaScripts/<name>.
  void WriteScript(const std::string& name, const std::string& text) const;
  // Writes the scene of build index 1 (or another index) with these objects.
  void WriteScene(const std::vector<SceneObject>& objects, int buildIndex = 1,
                  const std::string& file = "Level1.json") const;
  // Scans the tree; the first script asset brings up the Lua state in it.
  void LoadAssets();
  // LoadAssets, a play request, then one frame: the scene loads playing, so every script wakes
  // and starts.
  void Play();
  // The frame loop's script-facing part: the state change, then while playing "Update" and
  // "LateUpdate", then the removal of destroyed objects.
  void Frame();

  // What the scripts recorded since the last call.
  Lines Trace();
  // Runs a chunk in the globals of the process's state.
  void Run(const std::string& code);
  std::shared_ptr<VorrelEngine::GameObject> Find(const std::string& name) const;
  std::shared_ptr<VorrelEngine::Script> ScriptOf(const std::string& objectName) const;
  static Lines LuaLines();

  TestSupport::TempDir dir;
  std::optional<TestSupport::ScopedWorkingDir> here;
  std::shared_ptr<VorrelEngine::GameObjectManager> objects = VorrelEngine::GameObjectManager::GetGameObjectManager();
  std::shared_ptr<VorrelEngine::SceneManager> scenes;
};

// Text of one object body as a scene file holds it.
std::string ObjectText(const SceneObject& object);

}  // namespace ScriptTests
