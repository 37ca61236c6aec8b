/*
 * Checks how the script state is bound, what scripts find in it and how it is closed. Tests that
 * only read or probe share the process-wide manager from BoundManager, while those that need a
 * particular InputKeys.lua or close the state make their own with BindInFolder. The Debug
 * histories are shared by the whole process, so a test that counts lines clears them first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LuaBindTestSupport.h"
#include "object/GameObject.h"
#include "platform/Random.h"
#include "utilities/Debug.h"

using LuaBindTest::BoundManager;
using LuaBindTest::BoundState;
using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using VorrelEngine::Debug;
using VorrelEngine::LuaBindManager;

namespace {

// The counter is raised by the InputKeys.lua that BoundManager writes, and it sits in the registry
// so that it adds no global.
int InputKeysRuns() { return Eval<int>(BoundState(), "debug.getregistry().inputKeysRuns"); }

TEST(LuaBindManager, IsAManagerThatDoesItsWorkInTheAccessor) {
  auto manager = BoundManager();
  EXPECT_EQ(manager->GetName(), "LuaBind Manager");
  EXPECT_FALSE(manager->IsProfiling());
  EXPECT_TRUE(manager->Initialise());
  EXPECT_TRUE(manager->Uninitialise());
  EXPECT_TRUE(manager->GetState());  // Uninitialise leaves the state to shut-down
}

TEST(LuaBindManager, ALaterAccessorCallRegistersNothingAndDoesNotRunInputKeysAgain) {
  auto& lua = BoundState();
  ASSERT_EQ(InputKeysRuns(), 1);
  // Keeps the first Vector2 table. Registering the API again would put a new table in the global,
  // and the rawequal below would fail.
  lua.RunString("debug.getregistry().firstVector2 = Vector2");
  Debug::ClearHistories();

  // From a folder without InputKeys.lua: a second run would log its absence.
  EXPECT_EQ(LuaBindManager::GetLuaBindManager(), BoundManager());
  EXPECT_EQ(VorrelEngine::GetLuaState(), BoundManager()->GetState());
  EXPECT_EQ(InputKeysRuns(), 1);
  EXPECT_TRUE(Eval<bool>(lua, "rawequal(debug.getregistry().firstVector2, Vector2)"));
  EXPECT_TRUE(Debug::GetLuaHistory().empty());
}

TEST(LuaBindManager, ScriptsGetOnlyTheirLibraries) {
  auto& lua = BoundState();
  const struct {
    const char* name;
    const char* type;
  } cases[] = {{"io", "nil"}, {"utf8", "nil"}, {"os", "table"}, {"package", "table"}, {"debug", "table"},
               {"coroutine", "table"}, {"string", "table"}, {"math", "table"}, {"table", "table"}};
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(lua, std::string("type(") + c.name + ")"), c.type) << c.name;
}

// The engine's two draws after a seed are recorded, then the same seed is set from Lua and one
// draw is taken from each side. This passes only if both sides advance one generator.
TEST(LuaBindManager, ScriptSeedsRepeatTheEnginesRandomDraws) {
  auto& lua = BoundState();
  Platform::SeedRandom(1234);
  const int first = Platform::Random();
  const int second = Platform::Random();
  lua.RunString("math.randomseed(1234)");
  EXPECT_EQ(Platform::Random(), first);
  // The range 0 to 32767 has 32768 values, one for each 15-bit draw, so scaling gives back the
  // draw itself.
  EXPECT_EQ(Eval<int>(lua, "math.random(0, 32767)"), second);
}

TEST(LuaBindManager, EnumerationTablesAreReadOnly) {
  auto& lua = BoundState();
  EXPECT_NE(ErrorOf(lua, "msg.System = 5").find("read-only"), std::string::npos);
  EXPECT_NE(ErrorOf(lua, "msg.Lua_Error = 4"), "");
  EXPECT_EQ(Eval<int>(lua, "msg.System"), 0);
  // The refused write must not have added the key either.
  EXPECT_TRUE(Eval<bool>(lua, "msg.Lua_Error == nil"));
}

TEST(LuaBindManager, AnInputKeysFileThatFailsLeavesOneLuaErrorAndTheApiInPlace) {
  const struct {
    const char* content;  // null: no file
    const char* message;
  } cases[] = {
      {nullptr, "InputKeys.lua"},
      {"KEY_A = = 65", "InputKeys.lua"},
      {"KEY_A = 65\nerror('no keys here')", "no keys here"},
      {"KEY_V = Vector2.new(1)", "Vector2.new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(missing)");
    // Cleared for each case, so the count of one below belongs to this file alone.
    Debug::ClearHistories();
    auto manager = LuaBindTest::BindInFolder(c.content);
    const auto& lines = Debug::GetLuaHistory();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[LUA_ERROR] ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_TRUE(Debug::GetSystemHistory().empty());
    // The length of (3, 4) is the root of 9 + 16, so 5 shows that a class still works after the
    // failure.
    EXPECT_EQ(Eval<float>(*manager->GetState(), "Vector2.new(3, 4):Magnitude()"), 5.0f);
  }
}

TEST(LuaBindManager, InputKeysRunsInTheGlobalsAfterTheApiIsRegistered) {
  auto manager = LuaBindTest::BindInFolder("KEY_A = 65\nKEY_ORIGIN = Vector2.new(0, 0)\n");
  EXPECT_EQ(Eval<int>(*manager->GetState(), "KEY_A"), 65);
  EXPECT_TRUE(Eval<bool>(*manager->GetState(), "KEY_ORIGIN == Vector2.new()"));
}

TEST(LuaBindManager, ClosingReleasesWhatScriptsHeldAndEndsTheState) {
  auto manager = LuaBindTest::BindInFolder("");
  auto object = std::make_shared<VorrelEngine::GameObject>("Held");
  manager->GetState()->Set("held", object);
  manager->GetState()->Set("heldAgain", object);
  // One count is the local pointer and two are the Lua globals.
  ASSERT_EQ(object.use_count(), 3);

  manager->CloseState();
  EXPECT_EQ(object.use_count(), 1);
  EXPECT_FALSE(manager->GetState());
  manager->BindAll();  // nothing to bind into
  manager->CloseState();
  EXPECT_FALSE(manager->GetState());
}

TEST(LuaBindManager, AStatePointerKeptPastTheCloseIsReported) {
  auto manager = LuaBindTest::BindInFolder("");
  Debug::ClearHistories();
  // This copy keeps the state alive when the manager lets go of its own pointer, which is what
  // CloseState reports.
  std::shared_ptr<VorrelEngine::Scripting::LuaState> kept = manager->GetState();
  manager->CloseState();
  ASSERT_EQ(Debug::GetErrorHistory().size(), 1u);
  EXPECT_NE(Debug::GetErrorHistory()[0].find("still held"), std::string::npos);
  EXPECT_FALSE(manager->GetState());
  Debug::ClearHistories();
}

TEST(LuaBindManager, ShutDownClosesTheProcessStateAndNothingReopensIt) {
  // The block runs in a child process, so closing the process-wide state there leaves it open for
  // the other tests. The child exits with 0 only if both accessors give no state and the script's
  // hold on the object is gone.
  EXPECT_EXIT(
      {
        auto object = std::make_shared<VorrelEngine::GameObject>("Held");
        BoundState().Set("held", object);
        VorrelEngine::CloseLuaState();
        const bool closed = !VorrelEngine::GetLuaState() && !LuaBindManager::GetLuaBindManager()->GetState();
        std::exit(closed && object.use_count() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
