/*
 * Checks how a Script component runs its Lua files: each file gets an environment of its own, is
 * run when the component wakes, and then has its callbacks called with the right arguments. Most
 * tests write scripts and a scene, call Play, and compare the lines the scripts passed to Record.
 * Trace returns those lines and empties the list, so each call covers only what happened since the
 * last one. Other tests build a Script by hand to reach states a played scene does not show, such
 * as a component without an owner or one that never woke. The rest cover lifetimes: what Lua keeps
 * alive, and what survives the closing of the state.
 */
#include <algorithm>
#include <set>

#include "ScriptFixture.h"
#include "assets/AssetManager.h"
#include "collision/BoxCollider2D.h"
#include "collision/CollisionInfo2D.h"
#include "object/BroadcastToAllObjects.h"
#include "object/PlayState.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "utilities/Debug.h"
#include "vorrelengine/SceneApi.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

// Records each callback it receives with its argument count; Awake and Update also name the
// argument's game object.
const char* const kEveryCallback =
    "local function name(go) return go and go:GetName() or 'nil' end\n"
    "function Awake(...) Record('Awake', select('#', ...), name(...)) end\n"
    "function Start(...) Record('Start', select('#', ...)) end\n"
    "function Update(...) Record('Update', select('#', ...), name(...)) end\n"
    "function FixedUpdate(...) Record('FixedUpdate', select('#', ...)) end\n"
    "function LateUpdate(...) Record('LateUpdate', select('#', ...)) end\n"
    "function OnCollisionEnter(...) Record('OnCollisionEnter', select('#', ...)) end\n"
    "function OnCollisionStay(...) Record('OnCollisionStay', select('#', ...)) end\n"
    "function OnCollisionExit(...) Record('OnCollisionExit', select('#', ...)) end\n"
    "function OnTriggerEnter(...) Record('OnTriggerEnter', select('#', ...)) end\n"
    "function OnTriggerStay(...) Record('OnTriggerStay', select('#', ...)) end\n"
    "function OnTriggerExit(...) Record('OnTriggerExit', select('#', ...)) end\n";

using ScriptCallbacks = ScriptFixture;

// The order among the three scripts is left open; only the pairing is fixed, with each file's own
// line directly followed by its Awake.
TEST_F(ScriptCallbacks, EachScriptsFileRunsThenItsAwakeBeforeTheNextScript) {
  for (const char* name : {"A.lua", "B.lua", "C.lua"}) {
    const std::string script = std::string(name, 1);
    WriteScript(name, "Record('file " + script + "')\nfunction Awake(go) Record('awake " + script + "') end\n");
  }
  WriteScene({{"Ship", {"A.lua", "B.lua", "C.lua"}}});
  Play();

  const Lines trace = Trace();
  // Has to be an assertion that ends the test, because the loop reads entries in pairs and would
  // run past the end of an odd-sized trace.
  ASSERT_EQ(trace.size(), 6u) << ::testing::PrintToString(trace);
  std::set<std::string> scripts;
  for (std::size_t i = 0; i < trace.size(); i += 2) {
    // Cuts off the five characters of "file ", so "file A" gives "A". With three pairs, the set
    // below can only match if each script ran exactly once.
    const std::string script = trace[i].substr(5);
    EXPECT_EQ(trace[i], "file " + script);
    EXPECT_EQ(trace[i + 1], "awake " + script);
    scripts.insert(script);
  }
  EXPECT_EQ(scripts, (std::set<std::string>{"A", "B", "C"}));
}

// The number after each name is the argument count, with nil arguments included. A hidden self
// would show up as "Start 1" or "Awake 2".
TEST_F(ScriptCallbacks, TheElevenCallbacksArriveWithTheirArgumentsAndNoSelf) {
  WriteScript("Every.lua", kEveryCallback);
  WriteScene({{"Ship", {"Every.lua"}}});
  Play();
  EXPECT_EQ(Trace(), (Lines{"Awake 1 Ship", "Start 0", "Update 1 Ship", "LateUpdate 0"}));

  std::shared_ptr<GameObject> ship = Find("Ship");
  auto other = std::make_shared<BoxCollider2D>();
  CollisionInfo2D collision;
  collision.collided = true;
  // FixedUpdate is broadcast by hand because the frame run by Play does not send it, as the trace
  // above shows.
  BroadcastToAllObjects(&Message::FixedUpdate);
  ship->SendMessageWithValue(&Message::OnCollisionEnter, collision);
  ship->SendMessageWithValue(&Message::OnCollisionStay, collision);
  ship->SendMessageWithValue(&Message::OnCollisionExit, collision);
  ship->SendMessageWithArg(&Message::OnTriggerEnter, *other);
  ship->SendMessageWithArg(&Message::OnTriggerStay, *other);
  ship->SendMessageWithArg(&Message::OnTriggerExit, *other);
  EXPECT_EQ(Trace(), (Lines{"FixedUpdate 0", "OnCollisionEnter 1", "OnCollisionStay 1", "OnCollisionExit 1",
                            "OnTriggerEnter 1", "OnTriggerStay 1", "OnTriggerExit 1"}));
  EXPECT_TRUE(LuaLines().empty()) << ::testing::PrintToString(LuaLines());
}

TEST_F(ScriptCallbacks, TheCollisionIsACopyAndTheOtherColliderStaysValidWhileAScriptKeepsIt) {
  WriteScript("Keeper.lua",
              "function OnCollisionEnter(info) keptInfo = info end\n"
              "function OnTriggerEnter(other) keptOther = other end\n");
  WriteScene({{"Ship", {"Keeper.lua"}}});
  Play();
  std::shared_ptr<GameObject> ship = Find("Ship");

  auto other = std::make_shared<BoxCollider2D>();
  std::weak_ptr<Collider2D> watched = other;
  // The collider is passed by reference, yet the script's value shares its ownership, so dropping
  // the test's pointer below does not free it.
  ship->SendMessageWithArg(&Message::OnTriggerEnter, *other);
  other.reset();
  EXPECT_FALSE(watched.expired()) << "the script's value holds the collider";

  CollisionInfo2D collision;
  collision.penetration = Vector2(1, 2);
  ship->SendMessageWithValue(&Message::OnCollisionEnter, collision);
  // Changed after the call: the script's record must still read (1, 2), which it would not if it
  // referred to this variable.
  collision.penetration = Vector2(3, 4);

  std::shared_ptr<Scripting::LuaState> lua = GetLuaState();
  Scripting::LuaTable environment = ScriptOf("Ship")->GetLuaEnvironment("Keeper.lua");
  const CollisionInfo2D& kept = environment.Get<CollisionInfo2D&>("keptInfo");
  EXPECT_EQ(kept.penetration, Vector2(1, 2));

  // Both steps are needed: the first removes the script's last reference, but Lua lets go of the
  // collider only when the value is collected.
  environment.Set("keptOther", Scripting::LuaRef());
  lua->CollectGarbage();
  EXPECT_TRUE(watched.expired());
}

TEST_F(ScriptCallbacks, ScriptsReadTheRecordAndTheOtherColliderThroughTheirScriptClasses) {
  WriteScript("Reader.lua",
              "function OnCollisionEnter(info)\n"
              "  Record('collision', info.collided, info.penetration.x, info.owner:GetName(), info.collidedWith:GetName())\n"
              "end\n"
              "function OnTriggerEnter(other)\n"
              "  keptOther = other\n"
              "  Record('trigger', other.isTrigger, other:GetGameObject():GetName())\n"
              "end\n"
              "function LateUpdate()\n"
              "  if keptOther then Record('kept', keptOther.isTrigger, keptOther:GetGameObject() == nil) end\n"
              "end\n");
  WriteScene({{"Hull", {"Reader.lua"}}});
  Play();
  Trace();
  std::shared_ptr<GameObject> hull = Find("Hull");
  std::shared_ptr<GameObject> rock = objects->Instantiate("Rock");
  auto box = std::make_shared<BoxCollider2D>();
  box->isTrigger = true;
  rock->AddComponent(std::static_pointer_cast<Component>(box));

  CollisionInfo2D collision;
  collision.collided = true;
  collision.penetration = Vector2(0.5f, 0);
  collision.owner = hull;
  collision.collidedWith = rock;
  hull->SendMessageWithValue(&Message::OnCollisionEnter, collision);
  hull->SendMessageWithArg(&Message::OnTriggerEnter, *box);
  // The test gives up its own pointer, so once the rock loses its components the collider lives on
  // through the script's value. LateUpdate runs before the rock is removed in the first frame and
  // reports an owner; in the second it reports none.
  box.reset();
  objects->Destroy(rock);
  rock.reset();
  Frame();  // the rock goes at the end of this frame
  Frame();  // the script still reads the collider it kept, now on no object
  EXPECT_EQ(Trace(), (Lines{"collision true 0.5 Hull Rock", "trigger true Rock", "kept true false", "kept true true"}));
  EXPECT_TRUE(LuaLines().empty()) << ::testing::PrintToString(LuaLines());
}

TEST_F(ScriptCallbacks, AComponentWithoutAnOwnerPassesNil) {
  WriteScript("Every.lua", kEveryCallback);
  LoadAssets();
  playing = true;
  Script loose;
  // The entry is filled by hand with the script asset and an empty environment, which Awake
  // replaces with a real one.
  loose.environments["Every.lua"] = {AssetManager::GetAssetManager()->GetLuaScript("Every.lua"), {}};
  loose.Awake();
  loose.Update();
  // The count is 1, so a missing owner is passed as an explicit nil, not left out.
  EXPECT_EQ(Trace(), (Lines{"Awake 1 nil", "Update 1 nil"}));
}

TEST_F(ScriptCallbacks, AScriptThatNeverWokeGetsNothingAndNothingIsLogged) {
  WriteScript("Every.lua", kEveryCallback);
  LoadAssets();
  // Clears the histories after the assets are loaded, so that lines logged by loading do not count
  // against the check at the end.
  Debug::ClearHistories();
  Script asleep;
  asleep.environments["Every.lua"] = {AssetManager::GetAssetManager()->GetLuaScript("Every.lua"), {}};
  auto other = std::make_shared<BoxCollider2D>();
  asleep.Start();
  asleep.Update();
  asleep.FixedUpdate();
  asleep.LateUpdate();
  asleep.OnCollisionEnter({});
  asleep.OnTriggerExit(*other);
  EXPECT_EQ(Trace(), Lines{});
  EXPECT_TRUE(Debug::GetSystemHistory().empty() && LuaLines().empty() && Debug::GetErrorHistory().empty());
}

TEST_F(ScriptCallbacks, NoOtherEventReachesTheScriptsThroughPlayStopAndQuit) {
  // Assigning through _ENV defines the functions as globals of the script's own environment. Lua
  // makes a new loop variable for each pass, so every function records its own name.
  WriteScript("Others.lua",
              "for _, name in ipairs({'OnEnable', 'OnDisable', 'OnDestroy', 'OnGUI', 'OnAnimatorMove',\n"
              "                       'OnApplicationPause', 'OnApplicationQuit'}) do\n"
              "  _ENV[name] = function() Record(name) end\n"
              "end\n");
  WriteScene({{"Ship", {"Others.lua"}}, {"Wreck", {"Others.lua"}}});
  Play();
  for (MessageEvent event : {&Message::OnAnimatorMove, &Message::OnGUI, &Message::OnApplicationPause,
                             &Message::OnEnable, &Message::OnDisable}) {
    BroadcastIfPlaying(event);
  }
  Find("Ship")->SetActive(false, true);
  Find("Ship")->SetActive(true, true);
  objects->Destroy(Find("Wreck"));
  Frame();
  StopPlay();
  Frame();
  Frame();
  // Plays again after the stop, so that the quit event and Quit come while a scene is running.
  RequestPlay();
  Frame();
  BroadcastIfPlaying(&Message::OnApplicationQuit);
  Quit();
  EXPECT_FALSE(scenes->ApplyStateChange());
  // Trace is read only here, so a single call to one of these functions at any point since Play
  // would show.
  EXPECT_EQ(Trace(), Lines{});
}

TEST_F(ScriptCallbacks, SiblingScriptsKeepTheirOwnGlobalsAndShareTheStatesGlobals) {
  WriteScript("A.lua", "value = 'A'\nkey = KEY_SPACE\n");
  WriteScript("B.lua", "value = 'B'\nkey = KEY_SPACE\n");
  WriteScene({{"Ship", {"A.lua", "B.lua"}}});
  Play();
  std::shared_ptr<Script> script = ScriptOf("Ship");
  for (const char* name : {"A.lua", "B.lua"}) {
    Scripting::LuaTable environment = script->GetLuaEnvironment(name);
    EXPECT_EQ(environment.Get<std::string>("value"), std::string(name, 1));
    // KEY_SPACE is not set by the script, so the read falls through to the state's globals, while
    // the assignment to key stays in the environment.
    EXPECT_EQ(environment.Get<int>("key"), 32);
  }
  EXPECT_EQ(GetLuaState()->Get<Scripting::LuaRef>("value").Type(), LUA_TNIL) << "the globals stay clean";
}

// The callback lookup falls back to the state's globals as well. Own.lua's Update hides the global
// one, while the other two files, having none, each run it: two "global" lines and one "own".
TEST_F(ScriptCallbacks, AGlobalUpdateRunsForEveryScriptThatHasNone) {
  WriteScript("Own.lua", "function Update() Record('own') end\n");
  WriteScript("None.lua", "");
  WriteScript("Empty.lua", "-- nothing\n");
  WriteScene({{"Ship", {"Own.lua", "None.lua", "Empty.lua"}}});
  Play();
  // Discards the "own" line recorded during Play, before the global function existed.
  Trace();
  Run("function Update() Record('global') end");
  Frame();
  Lines trace = Trace();
  // Sorted because the order among the scripts of one component is not fixed.
  std::sort(trace.begin(), trace.end());
  EXPECT_EQ(trace, (Lines{"global", "global", "own"}));
}

TEST_F(ScriptCallbacks, AFileEditedOnDiskRunsItsNewTextWhenTheSceneRestarts) {
  WriteScript("Ship.lua", "Record('first text')\n");
  WriteScene({{"Ship", {"Ship.lua"}}});
  Play();
  EXPECT_EQ(Trace(), Lines{"first text"});

  WriteScript("Ship.lua", "Record('second text')\n");
  Restart();
  Frame();  // Restart
  Frame();  // back to Play: the scene loads again
  EXPECT_EQ(Trace(), Lines{"second text"});
}

TEST_F(ScriptCallbacks, AnUnknownScriptNameIsLeftOutWithoutALogLine) {
  WriteScript("Known.lua", "Record('known')\n");
  WriteScene({{"Ship", {"Missing.lua", "Known.lua"}}});
  Play();
  std::shared_ptr<Script> script = ScriptOf("Ship");
  ASSERT_NE(script, nullptr);
  // The unknown name gets no entry at all, and the known script beside it still runs.
  EXPECT_EQ(script->environments.size(), 1u);
  EXPECT_EQ(script->luaScripts.count("Missing.lua"), 0u);
  EXPECT_EQ(Trace(), Lines{"known"});
  EXPECT_TRUE(LuaLines().empty() && Debug::GetErrorHistory().empty());
  for (const std::string& line : Debug::GetSystemHistory()) EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
}

TEST_F(ScriptCallbacks, TheEnvironmentOfAnUnknownNameOrOfAScriptNotYetAwakeIsNil) {
  WriteScript("Ship.lua", "");
  WriteScene({{"Ship", {"Ship.lua"}}});
  LoadAssets();
  auto asleep = std::make_shared<Script>();
  asleep->environments["Ship.lua"] = {AssetManager::GetAssetManager()->GetLuaScript("Ship.lua"), {}};
  GetLuaState()->Set("asleep", asleep);
  // GetLuaScript answers before Awake because the asset is already in the entry; the environment
  // is nil until Awake creates it.
  Run("unknown = asleep:GetLuaEnvironment('Other.lua') == nil\n"
      "notAwake = asleep:GetLuaEnvironment('Ship.lua') == nil\n"
      "asset = asleep:GetLuaScript('Ship.lua') ~= nil\n");
  EXPECT_TRUE(GetLuaState()->Get<bool>("unknown"));
  EXPECT_TRUE(GetLuaState()->Get<bool>("notAwake"));
  EXPECT_TRUE(GetLuaState()->Get<bool>("asset"));
  asleep->Awake();
  Run("awake = type(asleep:GetLuaEnvironment('Ship.lua')) == 'table'\nasleep = nil");
  EXPECT_TRUE(GetLuaState()->Get<bool>("awake"));
}

TEST_F(ScriptCallbacks, AWokenComponentKeptPastTheStatesCloseDoesNothingAndGoesCleanly) {
  WriteScript("Every.lua", kEveryCallback);
  WriteScene({{"Ship", {"Every.lua"}}});
  Play();
  Trace();
  std::shared_ptr<Script> kept = ScriptOf("Ship");
  std::shared_ptr<Component> copy = kept->Clone();
  // Removes the scene's objects while the state is still open, so the kept component and its clone
  // are what is left to outlive it.
  objects->DestroyAllExcept(0);

  CloseLuaState();
  EXPECT_FALSE(GetLuaState());
  EXPECT_FALSE(kept->GetLuaEnvironment("Every.lua"));
  // These calls have nothing to compare: the test passes if they return without touching the
  // closed state.
  kept->Awake();
  kept->Update();
  kept->OnCollisionEnter({});
  // Both sets of tables go after their state, releasing nothing into it.
  kept.reset();
  copy.reset();
}

TEST_F(ScriptCallbacks, TheOwnerIsOneScriptValueThatGoesWithTheObject) {
  // The first Update compares the owner with an unset last and records false. The second records
  // true only if the same object arrives as the identical Lua value, since rawequal ignores any
  // equality the class defines.
  WriteScript("Same.lua", "function Update(go) Record(rawequal(go, last)) last = go end\n");
  // Not "Ship": the path manager keeps the object of that name as its target.
  WriteScene({{"Hull", {"Same.lua"}}});
  Play();
  Frame();
  EXPECT_EQ(Trace(), (Lines{"false", "true"}));

  std::shared_ptr<Script> kept = ScriptOf("Hull");
  std::weak_ptr<GameObject> hull = Find("Hull");
  // The kept component keeps its environment alive, and last in it would hold the object, so it is
  // cleared before the object is destroyed.
  kept->GetLuaEnvironment("Same.lua").Set("last", Scripting::LuaRef());
  objects->Destroy(hull.lock());
  // Flushed directly instead of through a frame, whose Update could store the object in last
  // again.
  objects->FlushDestroyed();
  GetLuaState()->CollectGarbage();
  EXPECT_TRUE(hull.expired()) << "the component outlives its object without holding it";
}

}  // namespace
}  // namespace ScriptTests
