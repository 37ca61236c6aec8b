/*
 * Checks the math functions scripts call, often beside the C++ functions of the same name, with
 * expected values worked out by hand. The Lua state, the random sequence and the frame clock
 * holder are shared by the process. The tests therefore reseed before comparing draws, clear the
 * globals they set and put the saved clock back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "LuaBindTestSupport.h"
#include "platform/Random.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"
#include "vorrelengine/MathApi.h"

using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

TEST(MathApiScript, LibraryFunctionsAreTheFloatOnes) {
  auto& lua = LuaBindTest::BoundState();
  // atan2f takes y first.
  EXPECT_EQ(Eval<float>(lua, "atan2f(1, 2)"), std::atan2(1.0f, 2.0f));
  EXPECT_EQ(Eval<float>(lua, "atan2f(0, -1)"), 3.1415927f);
  // Read as double, so the result must be the float cosine widened. A cosine computed in double
  // would differ in the low digits.
  EXPECT_EQ(Eval<double>(lua, "cosf(0.5)"), static_cast<double>(std::cos(0.5f)));
  EXPECT_EQ(Eval<double>(lua, "sinf(0.5)"), static_cast<double>(std::sin(0.5f)));
  EXPECT_EQ(Eval<double>(lua, "sqrtf(2)"), static_cast<double>(std::sqrt(2.0f)));
}

TEST(MathApiScript, LerpDoesNotClampT) {
  auto& lua = LuaBindTest::BoundState();
  const struct {
    const char* call;
    float expected;
  } cases[] = {
      {"Lerp(0, 10, 2)", 20.0f},
      {"Lerp(10, 0, 0.25)", 7.5f},
      {"Lerp(-4, 4, -0.5)", -8.0f},
  };
  // The rows follow from + (to - from) * t: 0 + 10 * 2 = 20, 10 - 10 * 0.25 = 7.5 and -4 + 8 *
  // -0.5 = -8.
  for (const auto& c : cases) EXPECT_EQ(Eval<float>(lua, c.call), c.expected) << c.call;
  EXPECT_EQ(Lerp(0.0f, 10.0f, 2.0f), 20.0f);
}

// Results lie in [-180, 180), so a half turn is -180 whichever way it is asked. From 10 to 350 the
// difference of 340 becomes -20, and from 720 to 10 the difference of -710 becomes 10.
TEST(MathApiScript, FloatShortestAngleIsSignedInTheHalfOpenRange) {
  auto& lua = LuaBindTest::BoundState();
  const struct {
    float from, to, expected;
  } cases[] = {
      {0, 180, -180}, {180, 0, -180}, {10, 350, -20}, {350, 10, 20},
      {0, 0, 0},      {720, 10, 10},  {-90, 90, -180}, {45, -45, -90},
  };
  for (const auto& c : cases) {
    const std::string call = "ShortestAngle(" + std::to_string(c.from) + ", " + std::to_string(c.to) + ")";
    EXPECT_EQ(ShortestAngle(c.from, c.to), c.expected) << call;
    EXPECT_EQ(Eval<float>(lua, call), c.expected) << call;
  }
}

TEST(MathApiScript, VectorShortestAngleIsUnsigned) {
  auto& lua = LuaBindTest::BoundState();
  // A vector only 0.00005 long counts as having no direction and gives 90 although it points along
  // the other one. The rows with (0, 2) and (0, -2) both give 90, so the side is lost.
  const struct {
    Vector2 a, b;
    float expected;
  } cases[] = {
      {{0, 0}, {3, 4}, 90},  // a zero vector has no direction: its dot is 0
      {{3, 4}, {0, 0}, 90},
      {{0.00005f, 0}, {1, 0}, 90},
      {{1, 0}, {0, 2}, 90},
      {{1, 0}, {0, -2}, 90},
      {{1, 0}, {-3, 0}, 180},
      {{3, 0}, {1, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ShortestAngle(c.a, c.b), c.expected) << c.a << " " << c.b;
    lua.Set("a", c.a);
    lua.Set("b", c.b);
    EXPECT_FLOAT_EQ(Eval<float>(lua, "ShortestAngle(a, b)"), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(Eval<float>(lua, "a.x"), c.a.x) << "the arguments are left as they were";
  }
  lua.RunString("a, b = nil, nil");
}

TEST(MathApiScript, ShortestAngleTakesTwoNumbersOrTwoVectorsOnly) {
  auto& lua = LuaBindTest::BoundState();
  for (const char* call : {"ShortestAngle(1, Vector2.new(1, 0))", "ShortestAngle(Vector2.new(1, 0), 1)",
                           "ShortestAngle('1', '2')", "ShortestAngle(1)", "ShortestAngle(1, 2, 3)",
                           "ShortestAngle(Vector2.new(), Vector2.new(), Vector2.new())"}) {
    // The `return` makes a call that wrongly succeeds hand back its number, in which the search
    // below finds no message.
    const std::string error = LuaBindTest::ErrorOf(lua, std::string("return ") + call);
    EXPECT_NE(error.find("no matching function call to 'ShortestAngle'"), std::string::npos) << call << ": " << error;
  }
}

// RotateTowards reads the frame clock through its holder; each test installs a clock whose
// frame delta it sets.
class RotateTowardsTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved = frameRateControllerHolder;
    clock = std::make_shared<FrameRateController>([this] { return now; });
    // Raised above the longest frame used here, one second, so that no delta is cut short.
    clock->SetMaxDeltaTime(10.0);
    frameRateControllerHolder = clock;
  }
  // The clock's time source captures this fixture, so the clock must not stay in the holder once
  // the test is over.
  void TearDown() override { frameRateControllerHolder = saved; }

  void Frame(double seconds, double timeScale) {
    // The clock counts in nanoseconds. The delta is the time between two StartFrame calls, so time
    // moves on first.
    now += static_cast<std::int64_t>(seconds * 1e9);
    clock->StartFrame();
    // Set after the frame starts, yet it scales the current delta: 0.5 seconds at scale 2 counts
    // as 1.
    clock->SetTimeScale(timeScale);
  }

  std::shared_ptr<FrameRateController> saved;
  std::shared_ptr<FrameRateController> clock;
  std::int64_t now = 0;
};

TEST_F(RotateTowardsTest, TurnsByAtMostOneStep) {
  // Half a second at double speed: one second of turning.
  Frame(0.5, 2.0);
  const struct {
    float current, target, speed, expected, direction;
  } cases[] = {
      {0, 90, 45, 45, 1},
      {90, 0, 45, 45, -1},
      // Within one step: delta * |delta| / step, 30 * 30 / 45 = 20.
      {60, 90, 45, 80, 1},
      {90, 60, 45, 70, -1},
      // Not wrapped into [0, 360).
      {350, 10, 45, 350 + 20.0f * 20.0f / 45.0f, 1},
      {355, 10, 30, 362.5f, 1},
      {10, 350, 45, 10 - 20.0f * 20.0f / 45.0f, -1},
      // A negative speed is not clamped: the ratio clamps to -1 against a step of -45.
      {0, 90, -45, 45, -1},
  };
  // In these rows the turn is delta / step, clamped to [-1, 1], times the smaller of |delta| and
  // the step, and the direction is the sign of that ratio. From 355 to 10 at 30 the delta is 15,
  // so 0.5 * 15 = 7.5 gives 362.5. At speed -45 the ratio is -1 and the smaller value is -45, so
  // the turn is +45.
  for (const auto& c : cases) {
    float direction = 0.0f;
    EXPECT_FLOAT_EQ(RotateTowards(c.current, c.target, c.speed, &direction), c.expected)
        << c.current << " toward " << c.target;
    EXPECT_EQ(direction, c.direction) << c.current << " toward " << c.target;
    // The direction pointer may be left out.
    EXPECT_FLOAT_EQ(RotateTowards(c.current, c.target, c.speed), c.expected);
  }
  auto& lua = LuaBindTest::BoundState();
  EXPECT_FLOAT_EQ(Eval<float>(lua, "RotateTowards(60, 90, 45)"), 80.0f);
  EXPECT_GT(Eval<float>(lua, "RotateTowards(350, 10, 45)"), 350.0f);
}

TEST_F(RotateTowardsTest, WithoutAStepItStaysAndLeavesTheDirection) {
  const auto staysPut = [](float speed, const char* what) {
    // A direction comes out as 1 or -1, so a 7 that survives shows that nothing was written.
    float direction = 7.0f;
    EXPECT_EQ(RotateTowards(60.0f, 90.0f, speed, &direction), 60.0f) << what;
    EXPECT_EQ(direction, 7.0f) << what;
  };
  Frame(1.0, 1.0);
  staysPut(0.0f, "speed 0");
  Frame(1.0, 0.0);
  staysPut(45.0f, "time scale 0");
  // Brings the time scale back to 1, so that the missing clock is the only reason left for
  // standing still.
  Frame(1.0, 1.0);
  frameRateControllerHolder.reset();
  staysPut(45.0f, "no frame clock");

  // Already there: the ratio is 0, so the direction is not written either.
  frameRateControllerHolder = clock;
  float direction = 7.0f;
  EXPECT_EQ(RotateTowards(30.0f, 30.0f, 45.0f, &direction), 30.0f);
  EXPECT_EQ(direction, 7.0f);
}

TEST(MathApiScript, RandomFollowsItsArithmeticOnTheSharedSequence) {
  auto& lua = LuaBindTest::BoundState();
  const struct {
    const char* call;
    float lo, hi;
  } cases[] = {
      {"random(0, 10)", 0.0f, 10.0f},
      {"random(10, 2.5)", 2.5f, 10.0f},
      {"random(-3, -7.25)", -7.25f, -3.0f},
  };
  for (const auto& c : cases) {
    lua.RunString("math.randomseed(7)");
    const float first = Eval<float>(lua, c.call);
    const float second = Eval<float>(lua, c.call);
    Platform::SeedRandom(7);
    for (float got : {first, second}) {
      const float r = static_cast<float>(Platform::Random());
      // Each call takes one draw r from 0 to 32767. For random(10, 2.5) the bounds are put in
      // order, so r = 0 gives 2.5 and r = 32767 gives 10. The expression keeps this exact form
      // because the floats are compared for equality.
      EXPECT_EQ(got, c.lo + r / (32767.0f / (c.hi - c.lo))) << c.call;
    }
  }

  lua.RunString("math.randomseed(7)");
  const int a = Eval<int>(lua, "randomInt(-5, 20)");
  const int b = Eval<int>(lua, "randomInt(20, -5)");
  Platform::SeedRandom(7);
  // From -5 to 20 there are 26 values, so the remainder of 0 to 25 covers both ends, in either
  // argument order.
  EXPECT_EQ(a, -5 + Platform::Random() % 26);
  EXPECT_EQ(b, -5 + Platform::Random() % 26);

  // One sequence: what math.random draws is gone for randomInt, and the reverse.
  lua.RunString("math.randomseed(11) math.random()");
  // With 32768 values the remainder leaves the draw unchanged, so this is the raw second draw
  // after the seed.
  const int afterLua = Eval<int>(lua, "randomInt(0, 32767)");
  lua.RunString("math.randomseed(11) math.random()");
  EXPECT_EQ(Platform::Random(), afterLua);
}

TEST(MathApiScript, RandomRanges) {
  auto& lua = LuaBindTest::BoundState();
  // The span is 0, so the divisor 32767 / 0 is infinite in float arithmetic and nothing is added
  // to the lower bound.
  EXPECT_EQ(Eval<float>(lua, "random(5, 5)"), 5.0f);
  EXPECT_EQ(random(-2.5f, -2.5f), -2.5f);

  // The results stay in globals so that lua.Get can read them afterwards. Both ranges are given
  // high end first.
  lua.RunString(
      "lo, hi = math.huge, -math.huge\n"
      "seen = {}\n"
      "for i = 1, 300 do\n"
      "  local v = random(3, 1) lo = math.min(lo, v) hi = math.max(hi, v)\n"
      "  seen[randomInt(3, 1)] = true\n"
      "end\n"
      "wide = 0 for i = 1, 300 do wide = math.max(wide, randomInt(0, 100000)) end");
  EXPECT_GE(lua.Get<float>("lo"), 1.0f);
  EXPECT_LE(lua.Get<float>("hi"), 3.0f);
  // pairs has no fixed order, so the keys are sorted before they are compared.
  const auto seen = Eval<std::vector<int>>(
      lua, "(function() local t = {} for k in pairs(seen) do t[#t + 1] = k end table.sort(t) return t end)()");
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Kept from the classic 15-bit generator: a wide range never reaches its top.
  EXPECT_LE(lua.Get<int>("wide"), 32767);
  lua.RunString("lo, hi, seen, wide = nil, nil, nil, nil");

  // The range wraps to 0, which gives lo.
  EXPECT_EQ(Eval<int>(lua, "randomInt(-2147483648, 2147483647)"), INT_MIN);
  EXPECT_EQ(randomInt(INT_MAX, INT_MIN), INT_MIN);
  EXPECT_EQ(randomInt(9, 9), 9);
  // A range that wraps to a small negative n keeps the int remainder: 4294967293 values wrap to
  // n = -3, and draw % -3 lies in 0..2.
  for (int i = 0; i < 20; ++i) {
    const int drawn = randomInt(-2147483647, 2147483645);
    // The lowest value plus 0, 1 or 2, which ends at -2147483645.
    EXPECT_TRUE(drawn >= -2147483647 && drawn <= -2147483645) << drawn;
  }
}

}  // namespace
