// The Script component's two costs. Forwarding "Update": 1,000 game objects, each with one
// script whose Update is empty, broadcast through the game-object manager, against a plain loop
// of lua_pcall over the same 1,000 functions. Waking an instance: a prefab instance whose script
// is 200 lines, which reads and compiles its file at every Awake, against loading the same text
// from memory (luaL_loadbuffer and a pcall) in a fresh table.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "scene/Prefab.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"

using namespace VorrelEngine;

namespace {

// Shared by the awake and load benchmarks, so an iteration of either one handles the same number
// of scripts.
constexpr int kInstancesPerRun = 50;

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {1000, 100}); }

// A folder of script files that lasts for the program's run.
const std::filesystem::path& ScriptFolder() {
  // The lambda runs on the first call only; later calls return the same path.
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = std::filesystem::temp_directory_path() / "vorrel_bench_script_component";
    std::filesystem::create_directories(made);
    return made;
  }();
  return folder;
}

std::shared_ptr<LuaScript> ScriptFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = ScriptFolder() / name;
  // The temporary stream is closed at the end of this statement, so the whole text is written
  // before anyone opens the file. An existing file of that name is overwritten.
  std::ofstream(path) << text;
  auto script = std::make_shared<LuaScript>(name);
  script->filePath = path.string();
  return script;
}

// Two hundred lines: a function per line, then an empty Awake.
std::string LongScript() {
  std::string text;
  for (int line = 1; line < 200; ++line) {
    text += "function Step" + std::to_string(line) + "(a) return a * " + std::to_string(line) + " + 1 end\n";
  }
  return text + "function Awake(go) end\n";
}

// Files the script under its own name, which is the key BM_PlainPcallLoop later uses to ask for
// the environment. Awake is left to the caller.
std::shared_ptr<Script> ScriptComponent(const std::shared_ptr<LuaScript>& script) {
  auto component = std::make_shared<Script>();
  component->environments[script->name] = {script, {}};
  return component;
}

// Uses a manager of its own, so a broadcast reaches these objects and no others. The objects share
// one LuaScript, but each has its own Script component.
struct ScriptedObjects {
  explicit ScriptedObjects(int count) {
    std::shared_ptr<LuaScript> script = ScriptFile("EmptyUpdate.lua", "function Update(go) end\n");
    for (int i = 0; i < count; ++i) {
      auto component = ScriptComponent(script);
      manager.Instantiate("Object " + std::to_string(i))->AddComponent(std::static_pointer_cast<Component>(component));
      // Called by hand once the component is attached, so that loading the script stays outside
      // the timed loops.
      component->Awake();
      components.push_back(component);
    }
  }
  GameObjectManager manager;
  std::vector<std::shared_ptr<Script>> components;
};

void BM_ScriptUpdateBroadcast(benchmark::State& state) {
  ScriptedObjects scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.manager.BroadcastMessage(&Message::Update);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptUpdateBroadcast)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Builds the same scene as the broadcast benchmark, then takes each component's own Update
// function out of its environment, so both sides call equally many separate functions.
void BM_PlainPcallLoop(benchmark::State& state) {
  ScriptedObjects scene(static_cast<int>(state.range(0)));
  lua_State* L = GetLuaState()->Handle();
  std::vector<int> functions;
  for (const auto& component : scene.components) {
    component->GetLuaEnvironment("EmptyUpdate.lua").Push(L);
    lua_getfield(L, -1, "Update");
    // luaL_ref pops the function and returns an integer key for it; the pop after it removes the
    // environment table, leaving the stack level for the next component.
    functions.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    lua_pop(L, 1);
  }
  for (auto _ : state) {
    for (int function : functions) {
      // Fetching by integer key avoids a name lookup. The call passes no argument, so go is nil,
      // which the empty Update never looks at.
      lua_rawgeti(L, LUA_REGISTRYINDEX, function);
      lua_pcall(L, 0, 0, 0);
    }
  }
  // Gives the registry slots back, since the Lua state is shared and outlives this benchmark.
  for (int function : functions) luaL_unref(L, LUA_REGISTRYINDEX, function);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainPcallLoop)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
VORREL_BENCH_RATIO(BM_ScriptUpdateBroadcast, BM_PlainPcallLoop);

void BM_PrefabInstanceAwake(benchmark::State& state) {
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  std::shared_ptr<GameObject> source = objects->Instantiate("Spawned");
  source->AddComponent(std::static_pointer_cast<Component>(ScriptComponent(ScriptFile("Long.lua", LongScript()))));
  auto prefab = std::make_shared<Prefab>(source);
  // Switched on only after the source object and the prefab are made, and off again after the
  // loop.
  playing = true;
  for (auto _ : state) {
    for (int i = 0; i < kInstancesPerRun; ++i) benchmark::DoNotOptimize(prefab->CreateGameObject());
    state.PauseTiming();
    // Clears away the instances with the clock stopped, so they do not pile up from one iteration
    // to the next. The prefab has to survive this, as the next iteration creates from it again.
    objects->DestroyAllExcept(PrefabTemplate);
    state.ResumeTiming();
  }
  playing = false;
  state.SetItemsProcessed(state.iterations() * kInstancesPerRun);
}
BENCHMARK(BM_PrefabInstanceAwake)->Unit(benchmark::kMicrosecond);

void BM_LoadFromMemory(benchmark::State& state) {
  std::shared_ptr<Scripting::LuaState> lua = GetLuaState();
  lua_State* L = lua->Handle();
  // Built ahead of the loop, so neither making the text nor reading a file is timed.
  const std::string text = LongScript();
  for (auto _ : state) {
    for (int i = 0; i < kInstancesPerRun; ++i) {
      Scripting::LuaTable environment = lua->NewEnvironment();
      // The leading "=" makes Lua use the rest as the chunk name unchanged. The text is compiled
      // anew for every instance.
      luaL_loadbuffer(L, text.data(), text.size(), "=Long.lua");
      environment.Push(L);
      // The first upvalue of a loaded chunk is its _ENV, so the 200 functions are defined in the
      // fresh table and not among the globals. The call pops the table and leaves the chunk on top
      // for lua_pcall.
      lua_setupvalue(L, -2, 1);
      lua_pcall(L, 0, 0, 0);
    }
  }
  state.SetItemsProcessed(state.iterations() * kInstancesPerRun);
}
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMicrosecond);
VORREL_BENCH_RATIO(BM_PrefabInstanceAwake, BM_LoadFromMemory);

}  // namespace
