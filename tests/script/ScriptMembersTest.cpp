/*
 * Checks the script component's members from C++ and from Lua: the update switch, the active
 * state, the defaults of a new component and the look-ups by script name. Several tests build a
 * component by hand, hand it to Lua as a global and clear that global again. The last test plays a
 * whole scene to show one script changing another's variables. The Lua state comes up with the
 * asset scan, so LoadAssets or Play precedes any use of it.
 */
#include "ScriptFixture.h"
#include "assets/AssetManager.h"
#include "object/PlayState.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

// Counts the component's own OnEnable and OnDisable.
class SwitchProbe : public Script {
public:
  // Replaces the base version without calling it, so a probe does nothing but count.
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0;
  int disables = 0;
};

using ScriptMembers = ScriptFixture;

TEST_F(ScriptMembers, ChangingTheUpdateSwitchSendsTheComponentsOwnEventsAndNothingToLua) {
  WriteScript("Switch.lua",
              "function OnEnable() Record('OnEnable') end\n"
              "function OnDisable() Record('OnDisable') end\n");
  LoadAssets();
  // Puts the component into play without loading a scene; the fixture's TearDown sets the flag
  // back.
  playing = true;
  auto probe = std::make_shared<SwitchProbe>();
  probe->environments["Switch.lua"] = {AssetManager::GetAssetManager()->GetLuaScript("Switch.lua"), {}};
  // Runs Switch.lua, so its two handlers exist and would leave records if the switch events were
  // passed on to Lua.
  probe->Awake();
  // Passed as Script because that is the type Lua knows; SwitchProbe exists in this test alone.
  GetLuaState()->Set("probe", std::static_pointer_cast<Script>(probe));

  Run("probe:SetEnabledUpdate(false)");
  EXPECT_FALSE(probe->GetEnabledUpdate());
  Run("probe:SetEnabledUpdate(false)");  // no change, nothing sent
  // Switching back on from C++ covers the other way into the same setter.
  probe->SetEnabledUpdate(true);
  Run("on = probe:GetEnabledUpdate()\nprobe = nil");
  EXPECT_TRUE(GetLuaState()->Get<bool>("on"));
  EXPECT_EQ(probe->disables, 1);
  EXPECT_EQ(probe->enables, 1);
  EXPECT_EQ(Trace(), Lines{});
}

TEST_F(ScriptMembers, ActiveAndEnabledIsTheSwitchAndTheOwnersHierarchyAndNotTheEnabledFlag) {
  LoadAssets();
  // The row 'disabled, switch on' separates the two flags: enabled is false and the result is
  // still true. In the 'no owner' row ownerActive has no effect, since the loop reads it only for
  // owned components.
  const struct {
    const char* name;
    bool owned;
    bool ownerActive;
    bool enabled;
    bool updateEnabled;
    bool expected;
  } cases[] = {
      {"no owner", false, true, true, true, false},
      {"on an active object", true, true, true, true, true},
      {"disabled, switch on", true, true, false, true, true},
      {"switch off", true, true, true, false, false},
      {"on an inactive object", true, false, true, true, false},
  };
  for (const auto& c : cases) {
    auto script = std::make_shared<Script>();
    std::shared_ptr<GameObject> owner;
    if (c.owned) {
      owner = objects->Instantiate(c.name);
      owner->AddComponent(script);
      owner->SetActive(c.ownerActive, true);
    }
    script->SetEnabled(c.enabled);
    script->SetEnabledUpdate(c.updateEnabled);
    EXPECT_EQ(script->GetIsActiveAndEnabled(), c.expected) << c.name;
    GetLuaState()->Set("script", script);
    Run("result = script:GetIsActiveAndEnabled()\nscript = nil");
    EXPECT_EQ(GetLuaState()->Get<bool>("result"), c.expected) << c.name;
  }
}

TEST_F(ScriptMembers, ANewComponentIsNamedScriptWithTheSwitchOnAndNoScripts) {
  LoadAssets();
  Script made;
  EXPECT_EQ(made.GetName(), "Script");
  EXPECT_EQ(std::string(made.GetTypeName()), "Script");
  EXPECT_TRUE(made.GetEnabledUpdate());
  EXPECT_TRUE(made.luaScripts.empty() && made.environments.empty());
  // Folds four checks into one boolean. Asking for an unknown script gives nil from both getters
  // and not an error, and a component without a game object counts as inactive. The local variable
  // leaves no global to clear.
  Run("local made = Script.new()\n"
      "fresh = made:GetEnabledUpdate() and made:GetLuaScript('A.lua') == nil and made:GetLuaEnvironment('A.lua') == nil\n"
      "      and not made:GetIsActiveAndEnabled()\n");
  EXPECT_TRUE(GetLuaState()->Get<bool>("fresh"));
}

TEST_F(ScriptMembers, TheScriptAndItsEnvironmentAreReadFromWhatRunsNotFromWhatIsStored) {
  WriteScript("Stored.lua", "");
  WriteScript("Running.lua", "mark = 'running'\n");
  LoadAssets();
  auto assets = AssetManager::GetAssetManager();
  auto script = std::make_shared<Script>();
  // luaScripts is the stored side and environments the running side. Each gets a different script,
  // so a look-up in the wrong table would show.
  script->luaScripts["Stored.lua"] = assets->GetLuaScript("Stored.lua");
  script->environments["Running.lua"] = {assets->GetLuaScript("Running.lua"), {}};
  // Runs Running.lua in the empty environment given above, which is where mark ends up.
  script->Awake();
  GetLuaState()->Set("script", script);
  // In Lua, 'and' yields its last operand when the first is true, so running receives the string
  // held in mark and not a boolean.
  Run("stored = script:GetLuaScript('Stored.lua') == nil and script:GetLuaEnvironment('Stored.lua') == nil\n"
      "running = script:GetLuaScript('Running.lua') ~= nil and script:GetLuaEnvironment('Running.lua').mark\n"
      "script = nil");
  EXPECT_TRUE(GetLuaState()->Get<bool>("stored"));
  EXPECT_EQ(GetLuaState()->Get<std::string>("running"), "running");
}

TEST_F(ScriptMembers, AScriptReachesAnotherObjectsScriptThroughItsEnvironment) {
  WriteScript("Score.lua", "points = 10\n");
  // Goes from the object's name to its script component and then to the environment by file name.
  // points starts at 10 and gains 5, so 15 is recorded.
  WriteScript("Reader.lua",
              "function Start()\n"
              "  local other = GameObjectManager.GetGameObjectManager():GetGameObjectByName('Scoreboard')\n"
              "  local score = other:GetScriptComponent():GetLuaEnvironment('Score.lua')\n"
              "  score.points = score.points + 5\n"
              "  Record(score.points)\n"
              "end\n");
  WriteScene({{"Scoreboard", {"Score.lua"}}, {"Reader", {"Reader.lua"}}});
  Play();
  EXPECT_EQ(Trace(), Lines{"15"});
  // Reading 15 from the C++ side shows that Lua was given the environment the component runs in,
  // not a copy of it.
  EXPECT_EQ(ScriptOf("Scoreboard")->GetLuaEnvironment("Score.lua").Get<int>("points"), 15);
}

}  // namespace
}  // namespace ScriptTests
