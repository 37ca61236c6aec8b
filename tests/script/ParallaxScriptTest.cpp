#include "ScriptFixture.h"
#include "game/ParallaxBackground.h"
#include "vorrelengine/SceneApi.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

// A parallax background with a script attached, played from a scene file: the script wakes and
// gets the fixed and late updates, but its Start and Update are the background's own.
using ParallaxScripts = ScriptFixture;

TEST_F(ParallaxScripts, AScriptOnAParallaxBackgroundGetsAwakeFixedAndLateUpdatesOnly) {
  WriteScript("Scroll.lua",
              "function Awake() Record('Awake') end\n"
              "function Start() Record('Start') end\n"
              "function Update() Record('Update') end\n"
              "function FixedUpdate() Record('FixedUpdate') end\n"
              "function LateUpdate() Record('LateUpdate') end\n");
  dir.Write("Resources/Scene/Level1.json",
            "{\"Type\": \"Scene\", \"Name\": \"Level1.json\", \"Path\": \"Resources/Scene/\", \"Build Index\": 1, "
            "\"Game Objects\": [{\"Name\": \"Sky\", \"Components\": [{\"Name\": \"Transform\"}, "
            "{\"Name\": \"ParallaxBackground\", \"Lua Scripts\": [{\"Name\": \"Scroll.lua\"}], "
            "\"Factor Displacement\": [{\"x\": 1.0, \"y\": 1.0}]}]}]}");
  Play();
  ASSERT_NE(Find("Sky"), nullptr);
  ASSERT_NE(Find("Sky")->GetComponent<ParallaxBackground>(), nullptr);
  BroadcastIfPlaying(&Message::FixedUpdate);
  Frame();
  EXPECT_EQ(Trace(), (Lines{"Awake", "LateUpdate", "FixedUpdate", "LateUpdate"}));
  EXPECT_TRUE(LuaLines().empty()) << ::testing::PrintToString(LuaLines());
}

}  // namespace
}  // namespace ScriptTests
