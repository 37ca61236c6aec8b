/*
 * Builds an asset tree in a temporary folder, brings up the engine's process-wide managers and Lua
 * state in it, and steps the frame loop for the script tests. Scripts and scenes must be written
 * before LoadAssets or Play, which scan the tree. Results come back through the Lua global trace,
 * the debug history and look-ups by object name.
 */
#include "ScriptFixture.h"

#include "assets/AssetManager.h"
#include "object/BroadcastToAllObjects.h"
#include "object/LayerTagManager.h"
#include "object/PlayState.h"
#include "scripting/LuaBindManager.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "vorrelengine/SceneApi.h"

using namespace VorrelEngine;

namespace ScriptTests {

namespace {

// select('#', ...) counts nil arguments too, so Record(1, nil) appends '1 nil'. The extra
// parentheses keep only the first of the values that select(i, ...) returns.
const char* const kInputKeys =
    "KEY_SPACE = 32\n"
    "trace = {}\n"
    "function Record(...)\n"
    "  local parts = {}\n"
    "  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end\n"
    "  trace[#trace + 1] = table.concat(parts, ' ')\n"
    "end\n";

}  // namespace

// Names go into the JSON unescaped, so they must not contain quotes or backslashes. The object
// gets a Script component even when its script list is empty.
std::string ObjectText(const SceneObject& object) {
  std::string scripts;
  for (const std::string& script : object.scripts) scripts += (scripts.empty() ? "" : ", ") + ("{\"Name\": \"" + script + "\"}");
  return "{\"Name\": \"" + object.name + "\", \"Hide Flags\": " + std::to_string(object.hideFlags) +
         ", \"Active\": " + (object.active ? "true" : "false") +
         ", \"Components\": [{\"Name\": \"Transform\"}, {\"Name\": \"Script\", \"Update Enabled\": " +
         (object.updateEnabled ? "true" : "false") + ", \"Lua Scripts\": [" + scripts + "]}]}";
}

void ScriptFixture::SetUp() {
  // The Lua state closes at the end of a test and never opens again in that process.
  static bool processUsed = false;
  // The first test in a process passes and sets the flag; a later one skips here and leaves the
  // member here empty.
  if (processUsed) GTEST_SKIP() << "needs a process of its own: run it alone, as CTest does";
  processUsed = true;
  playing = false;
  playAfterLoad = false;
  LayerTagManager::GetLayerTagManager()->Initialise();
  gameObjectManagerHolder = objects;
  Transform::LinkParentsById();
  here.emplace(dir.Path());
  WriteScript("InputKeys.lua", kInputKeys);
  Debug::ClearHistories();
}

void ScriptFixture::TearDown() {
  // Empty after a skip, when this test brought nothing up.
  if (!here) return;
  playing = false;
  playAfterLoad = false;
  // Script components hold Lua environments, so the objects are destroyed and flushed while the
  // Lua state is still open.
  objects->DestroyAllExcept(0);
  objects->FlushDestroyed();
  AssetManager::GetAssetManager()->Uninitialise();
  gameObjectManagerHolder.reset();
  CloseLuaState();
  here.reset();
}

void ScriptFixture::WriteScript(const std::string& name, const std::string& text) const {
  dir.Write("Resources/LuaScripts/" + name, text);
}

void ScriptFixture::WriteScene(const std::vector<SceneObject>& sceneObjects, int buildIndex,
                               const std::string& file) const {
  std::string bodies;
  for (const SceneObject& object : sceneObjects) bodies += (bodies.empty() ? "" : ", ") + ObjectText(object);
  dir.Write("Resources/Scene/" + file, "{\"Type\": \"Scene\", \"Name\": \"" + file +
                                           "\", \"Path\": \"Resources/Scene/\", \"Build Index\": " +
                                           std::to_string(buildIndex) + ", \"Game Objects\": [" + bodies + "]}");
}

void ScriptFixture::LoadAssets() {
  AssetManager::GetAssetManager()->Initialise();
  // scenes is null until this point, so Frame needs LoadAssets to have run.
  scenes = SceneManager::GetSceneManager();
}

void ScriptFixture::Play() {
  LoadAssets();
  RequestPlay();
  Frame();
}

void ScriptFixture::Frame() {
  // Coming first, this leaves a state requested during the broadcasts below to the next call.
  scenes->ApplyStateChange();
  BroadcastIfPlaying(&Message::Update);
  BroadcastIfPlaying(&Message::LateUpdate);
  objects->FlushDestroyed();
}

Lines ScriptFixture::Trace() {
  std::shared_ptr<Scripting::LuaState> lua = GetLuaState();
  if (!lua) return {};
  Lines lines = lua->Get<Lines>("trace");
  // Record looks up the global trace on each call, so later records land in the new table.
  lua->RunString("trace = {}");
  return lines;
}

void ScriptFixture::Run(const std::string& code) { GetLuaState()->RunString(code); }

std::shared_ptr<GameObject> ScriptFixture::Find(const std::string& name) const {
  // The first match wins, so a test that looks objects up should give them distinct names.
  for (const auto& object : objects->GetAllGameObjects(0)) {
    if (object->GetName() == name) return object;
  }
  return nullptr;
}

std::shared_ptr<Script> ScriptFixture::ScriptOf(const std::string& objectName) const {
  std::shared_ptr<GameObject> object = Find(objectName);
  return object ? object->GetComponent<Script>() : nullptr;
}

Lines ScriptFixture::LuaLines() { return Debug::GetLuaHistory(); }

}  // namespace ScriptTests
