/*
 * Checks math.random and math.randomseed as scripts see them: the range and number subtype of the
 * draws, the argument errors, and repeatable sequences. The range tests draw many values inside
 * Lua and judge only their extremes. The last test alternates script and engine calls, because
 * both draw from the one generator behind Platform::Random, so the order of seeding and drawing
 * matters there.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestTypes.h"
#include "platform/Random.h"

using namespace VorrelEngine::Scripting;
using ScriptTest::Eval;

TEST(LuaRandom, DrawsStayInLuasRanges) {
  LuaState lua;
  const struct {
    const char* call;
    double low, high;
    bool integer;
  } cases[] = {
      {"math.random()", 0, 0.999999999, false},
      {"math.random(1)", 1, 1, true},
      {"math.random(6)", 1, 6, true},
      {"math.random(-3, 3)", -3, 3, true},
      {"math.random(10, 10)", 10, 10, true},
      {"math.random(0, 40000)", 0, 40000, true},
  };
  for (const auto& c : cases) {
    // lo and hi start at the opposite infinities so that the first draw replaces both. whole stays
    // true only while each draw has Lua's integer subtype. All three are globals so that C++ can
    // read them after the loop.
    lua.RunString(std::string("lo, hi, whole = math.huge, -math.huge, true\n"
                              "for i = 1, 3000 do local v = ") + c.call +
                  "\n lo = math.min(lo, v); hi = math.max(hi, v); whole = whole and math.type(v) == 'integer' end");
    EXPECT_GE(lua.Get<double>("lo"), c.low) << c.call;
    EXPECT_LE(lua.Get<double>("hi"), c.high) << c.call;
    EXPECT_EQ(lua.Get<bool>("whole"), c.integer) << c.call;
    // Among six values, 3000 even draws practically cannot miss an end, but among 40001 they
    // easily can, so the wide range is checked for its bounds alone.
    if (c.integer && c.high - c.low < 100) {  // small ranges reach both ends
      EXPECT_EQ(lua.Get<double>("lo"), c.low) << c.call;
      EXPECT_EQ(lua.Get<double>("hi"), c.high) << c.call;
    }
  }
}

TEST(LuaRandom, LargeRangesAreCovered) {
  LuaState lua;
  // The limit is half of 2^40. An even draw passes it about every second time, so 64 misses in a
  // row are practically ruled out, while a generator stuck at 32 bits would stay below 4294967296
  // and fail.
  EXPECT_GT(Eval<double>(lua, "(function() local m = 0 for i = 1, 64 do m = math.max(m, math.random(0, 2^40)) end "
                              "return m end)()"),
            1099511627776.0 / 2);
  EXPECT_GT(Eval<double>(lua, "(function() local m = 0 for i = 1, 64 do m = math.max(m, math.random(0, math.maxinteger)) end "
                              "return m end)()"),
            4.0e18);
  EXPECT_LT(Eval<double>(lua, "(function() local m = 0 for i = 1, 64 do m = math.min(m, math.random(math.mininteger, -1)) end "
                              "return m end)()"),
            -4.0e18);
}

TEST(LuaRandom, ArgumentErrorsMatchLua) {
  LuaState lua;
  // From -1 to math.maxinteger the distance is 2^63, one more than a signed 64-bit integer can
  // hold, hence "too large" and not "empty".
  const struct {
    const char* call;
    const char* message;
  } cases[] = {
      {"math.random(0)", "bad argument #1 to 'random' (interval is empty)"},
      {"math.random(3, 1)", "bad argument #1 to 'random' (interval is empty)"},
      {"math.random(-1, math.maxinteger)", "bad argument #1 to 'random' (interval too large)"},
      {"math.random(1.5)", "bad argument #1 to 'random' (number has no integer representation)"},
      {"math.random(1, 'x')", "bad argument #2 to 'random' (number expected, got string)"},
      {"math.random(1, 2, 3)", "wrong number of arguments"},
      {"math.randomseed()", "bad argument #1 to 'randomseed' (number expected, got no value)"},
  };
  for (const auto& c : cases) {
    LuaResult r = lua.ProtectedRunString(c.call, lua.NewEnvironment());
    ASSERT_FALSE(r) << c.call;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.call << ": " << r.error;
  }
}

TEST(LuaRandom, ScriptSeedsRepeatTheEnginesDraws) {
  LuaState lua;
  // Eight draws joined into one string let a single comparison cover the whole sequence.
  const char* draw = "(function() local t = {} for i = 1, 8 do t[i] = math.random(1000) end "
                     "return table.concat(t, ',') end)()";
  lua.RunString("math.randomseed(1234)");
  const std::string first = Eval<std::string>(lua, draw);
  lua.RunString("math.randomseed(1234.9)");  // truncated like Lua's own
  EXPECT_EQ(Eval<std::string>(lua, draw), first);
  lua.RunString("math.randomseed(99)");
  EXPECT_NE(Eval<std::string>(lua, draw), first);

  // The seed is the platform generator's: engine code repeats too.
  lua.RunString("math.randomseed(77)");
  // This must be the first draw after seeding with 77, since it is compared with the first draw
  // after the engine's own seeding.
  const int engineDraw = Platform::Random();
  Platform::SeedRandom(77);
  EXPECT_EQ(Platform::Random(), engineDraw);
}
