/*
 * Checks the time functions that scripts call, with a frame clock whose time the test moves by
 * hand. The fixture puts the clock into the process's holder, where the script functions find it,
 * and a test then sets a scale from Lua, runs frames and reads the getters as floats. Nothing
 * waits for real time, so the expected values can be exact. A new scale shows in the frame delta
 * from the next frame on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "LuaBindTestSupport.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"
#include "utilities/Debug.h"
#include "vorrelengine/TimeApi.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

constexpr std::int64_t Ms = 1'000'000;

// The process's state, as scripts reach it, with a frame clock in its holder that reads a time
// the test moves and takes the largest frame delta start-up sets.
class TimeScripts : public ::testing::Test {
protected:
  void SetUp() override {
    clock->SetMaxDeltaTime(0.25);
    frameRateControllerHolder = clock;
    Debug::ClearHistories();
  }
  // The clock's callback captures the fixture, so the holder must let go of the clock before the
  // fixture is gone.
  void TearDown() override {
    frameRateControllerHolder.reset();
    Debug::ClearHistories();
  }
  void Frame(std::int64_t nanoseconds) {
    // Time moves before StartFrame, so the new frame's delta is the given span, up to the clock's
    // limit.
    now += nanoseconds;
    clock->StartFrame();
    clock->EndFrame();
  }
  float Call(const std::string& global) { return Eval<float>(lua, global + "()"); }

  // Declared before the clock, whose callback reads it: members are initialised in the order of
  // their declaration.
  std::int64_t now = 0;
  std::shared_ptr<FrameRateController> clock = std::make_shared<FrameRateController>([this] { return now; });
  Scripting::LuaState& lua = LuaBindTest::ProcessState();
};

TEST_F(TimeScripts, ScaledTimesFollowTheScaleAndUnscaledOnesDoNot) {
  // Run times add up over the steps: the scaled one goes 0.1, 0.1, 0, 0.1 and the unscaled one
  // 0.1, 0.2, 0.3, 0.35. The sums are formed in double and then cast, so that they match the
  // clock's rounding exactly.
  const struct Step {
    const char* scale;  // set before the frame
    std::int64_t frame;
    float delta, run, unscaledRun;
  } steps[] = {
      {"1", 100 * Ms, 0.1f, 0.1f, 0.1f},
      {"0", 100 * Ms, 0.0f, 0.1f, 0.2f},  // frozen; unscaled time goes on
      {"-1", 100 * Ms, -0.1f, static_cast<float>(0.1 - 0.1), 0.3f},  // runs backwards
      {"2", 50 * Ms, 0.1f, static_cast<float>(0.1 - 0.1 + 2 * 0.05), static_cast<float>(0.3 + 0.05)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scale);
    EXPECT_EQ(ErrorOf(lua, std::string("SetTimeScale(") + s.scale + ")"), "");
    Frame(s.frame);
    EXPECT_EQ(Call("GetTimeScale"), std::stof(s.scale));
    EXPECT_EQ(Call("GetDeltaTime"), s.delta);
    EXPECT_EQ(Call("GetRunTime"), s.run);
    EXPECT_EQ(Call("GetUnscaledRunTime"), s.unscaledRun);
    EXPECT_EQ(Call("GetUnscaledDeltaTime"), static_cast<float>(s.frame / 1e9));
    EXPECT_EQ(Call("GetFrameTime"), Call("GetUnscaledDeltaTime"));
  }
}

TEST_F(TimeScripts, DeltaTimeIsMultipliedInDoubleThenMadeFloat) {
  // A 1/60 s frame at scale 0.1: the float scale widened, times the double delta, then rounded.
  lua.RunString("SetTimeScale(0.1)");
  Frame(16'666'667);
  const double delta = 16'666'667 / 1e9;
  EXPECT_EQ(clock->GetTimeScale(), static_cast<double>(0.1f)) << "the scale is taken as a float";
  EXPECT_EQ(Call("GetDeltaTime"), static_cast<float>(delta * static_cast<double>(0.1f)));
  EXPECT_EQ(GetDeltaTime(), Call("GetDeltaTime"));
}

TEST_F(TimeScripts, FixedTimesAreZeroUntilAFixedStepSetsThem) {
  EXPECT_EQ(Call("GetFixedDeltaTime"), 0.0f);
  EXPECT_EQ(Call("GetFixedUnscaledDeltaTime"), 0.0f);
  // What the physics manager's step does to the clock.
  clock->SetFixedDeltaTime(clock->GetFixedStep());
  // The two run times differ so that a getter reading the wrong one would fail.
  clock->SetFixedRunTime(0.5);
  clock->SetFixedUnscaledRunTime(0.75);
  const struct {
    const char* scale;
    float fixedDelta;
  } cases[] = {{"1", 0.02f}, {"0.5", 0.01f}, {"0", 0.0f}, {"-2", -0.04f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    lua.RunString(std::string("SetTimeScale(") + c.scale + ")");
    // No fixed step runs inside the loop, so the current scale must be applied when the value is
    // read: 0.02 at scale 0.5 gives 0.01 at once.
    EXPECT_EQ(Call("GetFixedDeltaTime"), c.fixedDelta);
    EXPECT_EQ(Call("GetFixedUnscaledDeltaTime"), 0.02f) << "the fixed delta, not the step";
    EXPECT_EQ(Call("GetFixedRunTime"), 0.5f);
    EXPECT_EQ(Call("GetFixedUnscaledRunTime"), 0.75f);
  }
}

TEST_F(TimeScripts, AStallIsCappedAtTheLargestFrameDelta) {
  // One second passes, but the run time also grows by just the capped 0.25.
  Frame(1000 * Ms);
  EXPECT_EQ(Call("GetFrameTime"), 0.25f);
  EXPECT_EQ(Call("GetUnscaledDeltaTime"), 0.25f);
  EXPECT_EQ(Call("GetDeltaTime"), 0.25f);
  EXPECT_EQ(Call("GetUnscaledRunTime"), 0.25f);
}

TEST_F(TimeScripts, FrameCountIsAnUnsignedInteger) {
  static_assert(std::is_same_v<decltype(GetFrameCount()), std::uint32_t>);
  static_assert(std::is_same_v<decltype(clock->GetFrameCount()), std::uint32_t>);
  // math.type tells Lua's integers from its floats, which == would not: 2 == 2.0 is true.
  EXPECT_EQ(Eval<std::string>(lua, "math.type(GetFrameCount())"), "integer");
  EXPECT_EQ(Eval<long long>(lua, "GetFrameCount()"), 0);
  Frame(10 * Ms);
  Frame(10 * Ms);
  EXPECT_EQ(Eval<long long>(lua, "GetFrameCount()"), 2);
}

TEST_F(TimeScripts, AScaleThatIsNotAFiniteFloatIsRefusedWithOneLuaErrorLine) {
  lua.RunString("SetTimeScale(0.5)");
  // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it would become
  // infinite when narrowed.
  const struct {
    const char* value;
    const char* named;
  } refused[] = {
      {"0/0", "nan"}, {"math.huge", "inf"}, {"-math.huge", "-inf"}, {"1e39", "1e+39"}, {"-1e39", "-1e+39"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.value);
    Debug::ClearHistories();
    EXPECT_EQ(ErrorOf(lua, std::string("SetTimeScale(") + r.value + ")"), "");
    EXPECT_EQ(Call("GetTimeScale"), 0.5f) << "the scale stays";
    const auto& lines = Debug::GetLuaHistory();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[LUA_ERROR] ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(r.named), std::string::npos) << lines[0];
  }
  // A NaN or infinity let into the run time would stay there; 0.1 s at the kept scale 0.5 adds
  // 0.05.
  Frame(100 * Ms);
  EXPECT_EQ(Call("GetRunTime"), 0.05f) << "the run time is unharmed";

  // These lie just inside the limits: 3.4e38 is still below the largest float, and 1e-40 is a
  // subnormal float, not zero.
  const struct {
    const char* value;
    float scale;
  } taken[] = {{"0", 0.0f}, {"-3", -3.0f}, {"3.4e38", 3.4e38f}, {"1e-40", 1e-40f}};
  Debug::ClearHistories();
  for (const auto& t : taken) {
    lua.RunString(std::string("SetTimeScale(") + t.value + ")");
    EXPECT_EQ(Call("GetTimeScale"), t.scale) << t.value;
  }
  EXPECT_TRUE(Debug::GetLuaHistory().empty());
}

TEST_F(TimeScripts, WithoutAClockEveryGetterAnswersZero) {
  // The clock gets nonzero times first, so the zeros below must come from the empty holder. The
  // fixture keeps its own pointer, which shows later that the scale was left alone.
  Frame(100 * Ms);
  clock->SetFixedDeltaTime(0.02);
  frameRateControllerHolder.reset();
  for (const char* getter : {"GetRunTime", "GetDeltaTime", "GetTimeScale", "GetUnscaledRunTime", "GetUnscaledDeltaTime",
                             "GetFixedRunTime", "GetFixedDeltaTime", "GetFixedUnscaledRunTime",
                             "GetFixedUnscaledDeltaTime", "GetFrameTime"})
    EXPECT_EQ(Call(getter), 0.0f) << getter;
  EXPECT_EQ(Eval<long long>(lua, "GetFrameCount()"), 0);
  EXPECT_EQ(ErrorOf(lua, "SetTimeScale(4)"), "");
  EXPECT_EQ(clock->GetTimeScale(), 1.0) << "nothing to set";
  EXPECT_TRUE(Debug::GetLuaHistory().empty());
}

}  // namespace
