/*
 * Exercises the Lua state as a whole: which libraries it opens, how it runs strings, files and
 * precompiled chunks, and how it closes. Two error styles run side by side: unprotected calls
 * throw LuaError, while protected ones return a LuaResult with message and traceback. Environments
 * give scripts their own globals on top of the shared ones. Several tests end by checking that the
 * Lua stack is empty, since a value left behind by a failed call would pile up. The last tests
 * follow objects and references past the end of the state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "TestTypes.h"
#include "support/TestSupport.h"

using namespace VorrelEngine::Scripting;
using ScriptTest::Eval;

TEST(LuaState, OpensOnlyTheScriptLibraries) {
  LuaState lua;
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"io", "nil"},          {"utf8", "nil"},        {"bit32", "nil"},      {"os", "table"},
      {"package", "table"},   {"debug", "table"},     {"coroutine", "table"}, {"string", "table"},
      {"math", "table"},      {"table", "table"},     {"print", "function"}, {"pcall", "function"},
  };
  // type() of an undefined global gives 'nil', so one expression covers both the libraries left
  // out and those opened.
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(lua, std::string("type(") + c.name + ")"), c.type) << c.name;
}

TEST(LuaState, UnprotectedRunsThrowTheLayersErrorAndTheStateGoesOn) {
  LuaState lua;
  TestSupport::TempDir dir;
  // The errors come from three stages: the parser, an explicit error() call, and a faulty
  // operation while the script runs.
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"x = = 1", "unexpected symbol"},
      {"error('boom')", "boom"},
      {"local t = nil; t.field = 1", "attempt to index a nil value"},
  };
  for (const auto& c : cases) {
    try {
      lua.RunString(c.code);
      ADD_FAILURE() << c.code;
    } catch (const LuaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // The state is reused for the next case, so a failed run must leave no message on the stack.
    EXPECT_EQ(lua_gettop(lua.Handle()), 0);
  }
  EXPECT_THROW(lua.RunFile((dir.Path() / "missing.lua").string()), LuaError);
  lua.RunFile(dir.Write("ok.lua", "ran = 1 + 1").string());
  EXPECT_EQ(lua.Get<int>("ran"), 2);
}

TEST(LuaState, ErrorsRaisedOutsideProtectedCodeAreThrown) {
  LuaState lua;
  // The metamethods raise when C++ reads or writes a field of trap, so the error starts in a plain
  // table access with no script run around it.
  lua.RunString(
      "trap = setmetatable({}, {__index = function() error('index trap') end,"
      "                         __newindex = function() error('write trap') end})"
      "function fails() error('call failed') end");
  LuaTable trap = lua.Get<LuaTable>("trap");
  EXPECT_THROW(trap.Get<int>("x"), LuaError);
  EXPECT_THROW(trap.Set("x", 1), LuaError);
  EXPECT_THROW(lua.Get<LuaRef>("fails").Call(), LuaError);
  EXPECT_THROW(lua.Get<int>("trap"), LuaError);  // not an integer
  // An error with no protected call around it at all.
  lua_pushstring(lua.Handle(), "raised bare");
  // Stock Lua calls its panic function here and then aborts the process, so a catchable LuaError
  // shows that the layer steps in first.
  EXPECT_THROW(lua_error(lua.Handle()), LuaError);
  // Clears whatever the bare error left on the stack, so that the depth check below speaks for the
  // later steps.
  lua_settop(lua.Handle(), 0);
  // A script's collector that fails.
  lua.RunString("setmetatable({}, {__gc = function() error('collector failed') end})");
  EXPECT_THROW(lua.CollectGarbage(), LuaError);
  // Nothing is left behind: the state still runs scripts.
  EXPECT_EQ(lua_gettop(lua.Handle()), 0);
  EXPECT_EQ(Eval<int>(lua, "40 + 2"), 42);
}

TEST(LuaState, EnvironmentsFallBackToTheGlobalsAndKeepTheirOwnWrites) {
  LuaState lua;
  lua.RunString("shared = 'from globals'");
  LuaTable first = lua.NewEnvironment();
  LuaTable second = lua.NewEnvironment();
  // Assignments land in the environment, while the read of shared misses there and falls through
  // to the globals. Get keeps the environment its chunk ran with, so the two functions of the same
  // name return 1 and 2.
  ASSERT_TRUE(lua.ProtectedRunString("value = 1; seen = shared; function Get() return value end", first));
  ASSERT_TRUE(lua.ProtectedRunString("value = 2; seen = shared; function Get() return value end", second));

  EXPECT_EQ(first.Get<int>("value"), 1);
  EXPECT_EQ(second.Get<int>("value"), 2);
  EXPECT_EQ(first.Get<std::string>("seen"), "from globals");
  EXPECT_EQ(first.Get<LuaRef>("Get").Call<int>(), 1);
  EXPECT_EQ(second.Get<LuaRef>("Get").Call<int>(), 2);
  EXPECT_EQ(Eval<std::string>(lua, "type(value)"), "nil");  // globals untouched
  // A global defined later is still seen through the fallback.
  lua.RunString("function Update() return 'global update' end");
  EXPECT_EQ(first.Get<LuaRef>("Update").Call<std::string>(), "global update");
}

TEST(LuaState, ProtectedRunsReportTheMessageWithATraceback) {
  LuaState lua;
  TestSupport::TempDir dir;
  LuaTable env = lua.NewEnvironment();

  // The leading '=' tells Lua to use the rest of the chunk name as it stands, which gives the
  // prefix "script:1:".
  LuaResult run = lua.ProtectedRunString("local function inner() error('deep failure') end inner()", env, "=script");
  ASSERT_FALSE(run);
  EXPECT_NE(run.error.find("script:1: deep failure"), std::string::npos) << run.error;
  EXPECT_NE(run.error.find("stack traceback:"), std::string::npos) << run.error;
  EXPECT_NE(run.error.find("inner"), std::string::npos) << run.error;

  // A table without __tostring has no text of its own, so the report names its type instead.
  LuaResult table = lua.ProtectedRunString("error({})", env);
  ASSERT_FALSE(table);
  EXPECT_NE(table.error.find("(error object is a table value)"), std::string::npos) << table.error;

  LuaResult syntax = lua.ProtectedRunString("function (", env);
  ASSERT_FALSE(syntax);
  EXPECT_NE(syntax.error.find("expected"), std::string::npos) << syntax.error;

  LuaResult missing = lua.ProtectedRunFile((dir.Path() / "none.lua").string(), env);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;

  // Loading only defines Awake; the error comes later, from the call made in C++, and must carry a
  // traceback as well.
  ASSERT_TRUE(lua.ProtectedRunString("function Awake(name) error('awake ' .. name) end", env));
  LuaResult call = env.Get<LuaRef>("Awake").ProtectedCall("player");
  ASSERT_FALSE(call);
  EXPECT_NE(call.error.find("awake player"), std::string::npos);
  EXPECT_NE(call.error.find("stack traceback:"), std::string::npos);
  // A value that is not a function is called all the same, and fails.
  EXPECT_FALSE(LuaRef(lua.Globals()).ProtectedCall());
  EXPECT_EQ(lua_gettop(lua.Handle()), 0);
}

TEST(LuaState, RunsPrecompiledChunks) {
  LuaState lua;
  TestSupport::TempDir dir;
  // The dump is bytecode with zero bytes in it, so both the string fetched from Lua and the file
  // written from it must keep every byte.
  lua.RunString("dumped = string.dump(function() result = (result or 0) + 21 end)");
  const std::string binary = lua.Get<std::string>("dumped");
  const std::string path = dir.Write("chunk.luac", binary).string();

  // The first run finds result nil, counts it as 0 and stores 21 in the globals.
  lua.RunFile(path);
  EXPECT_EQ(lua.Get<int>("result"), 21);
  LuaTable env = lua.NewEnvironment();
  ASSERT_TRUE(lua.ProtectedRunFile(path, env));
  EXPECT_EQ(env.Get<int>("result"), 42);  // read the global, wrote its own
  EXPECT_EQ(lua.Get<int>("result"), 21);
}

TEST(LuaState, CallsScriptFunctionsWithArguments) {
  using ScriptTest::Node;
  using ScriptTest::Vec;
  LuaState lua;
  ScriptTest::RegisterTestTypes(lua);
  LuaTable env = lua.NewEnvironment();
  ASSERT_TRUE(lua.ProtectedRunString(
      "function Awake(owner) owner.name = 'awake'; awoken = owner end\n"
      "function OnCollisionEnter(info) info.x = 100; got = info.y end\n"
      "function Sum(a, b, c) return a + b + c end",
      env));

  auto node = std::make_shared<Node>();
  // A shared pointer gives the script the same Node, so the new name shows up in C++ and awoken
  // comes back as an equal pointer.
  ASSERT_TRUE(env.Get<LuaRef>("Awake").ProtectedCall(node));
  EXPECT_EQ(node->name, "awake");
  EXPECT_EQ(env.Get<std::shared_ptr<Node>>("awoken"), node);

  Vec info{1, 2};
  ASSERT_TRUE(env.Get<LuaRef>("OnCollisionEnter").ProtectedCall(info));
  EXPECT_EQ(info.x, 1);  // the script got a copy
  EXPECT_EQ(env.Get<float>("got"), 2);

  // The arguments mix int, float and a 64-bit integer: 1 + 2.5 + 3 = 6.5.
  EXPECT_EQ(env.Get<LuaRef>("Sum").Call<double>(1, 2.5f, std::int64_t{3}), 6.5);
  EXPECT_THROW(env.Get<LuaRef>("Sum").Call<std::string>(1, 2, 3), LuaError);  // a number, not a string
}

TEST(LuaState, ReleasesScriptHeldObjectsWhenCollectedOrClosed) {
  using ScriptTest::Node;
  std::weak_ptr<Node> collected, closed;
  {
    LuaState lua;
    ScriptTest::RegisterTestTypes(lua);
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    collected = a;
    closed = b;
    lua.Set("a", a);
    lua.Set("b", b);
    // With the local pointers dropped, the Lua globals are the only owners left, so the weak
    // pointers tell when Lua lets go.
    a.reset();
    b.reset();
    lua.RunString("a = nil");
    lua.CollectGarbage();
    EXPECT_TRUE(collected.expired());
    EXPECT_FALSE(closed.expired());
    // Closing survives a script collector that fails.
    lua.RunString("setmetatable({}, {__gc = function() error('collector failed') end})");
  }
  EXPECT_TRUE(closed.expired());
}

TEST(LuaState, ReferencesThatOutliveTheirStateReadEmptyAndReleaseNothing) {
  // Held in an optional so that the state can be destroyed while the references declared after it
  // are still in scope.
  std::optional<LuaState> lua(std::in_place);
  LuaTable environment = lua->NewEnvironment();
  LuaRef function = lua->Globals().Get<LuaRef>("print");
  LuaRef copy = function;
  ASSERT_TRUE(environment && function && copy);

  lua.reset();
  EXPECT_FALSE(environment);
  EXPECT_FALSE(function);
  EXPECT_FALSE(copy);
  // Copying a reference must also work after its state is gone, and the copy is just as empty.
  LuaRef copiedAfterwards = copy;
  EXPECT_FALSE(copiedAfterwards);
  EXPECT_FALSE(function.ProtectedCall()) << "a closed state runs nothing";
  // Each one goes here without touching the freed state (the sanitizers would report it).
}
