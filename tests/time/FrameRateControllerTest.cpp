/*
 * Drives FrameRateController with a fake nanosecond clock, so deltas, run times, the limiter's
 * wait and the timing histories can be checked without real waiting. Each test gets a new
 * controller; it moves the clock, calls StartFrame to measure the time since the previous start,
 * and EndFrame to count the frame and record its work time.
 */
#include "time/FrameRateController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace VorrelEngine;

namespace {

// Nanoseconds in a millisecond; the clock counts in whole nanoseconds, while the controller's
// times are in seconds.
constexpr std::int64_t Ms = 1000000;

// A clock the test moves by hand; `autoAdvance` moves it on at every reading (for the spin-wait).
struct FakeClock {
  std::int64_t now = 0;
  std::int64_t autoAdvance = 0;
  int readings = 0;
  FrameRateController::ClockSource Source() {
    // The function keeps a pointer to this clock, so the clock must outlive the controller and
    // stay in place. In the fixture it is declared before the controller and so destroyed after
    // it.
    return [this] {
      ++readings;
      // The value returned is the time before the advance, so the clock ends each reading ahead of
      // what the caller saw.
      std::int64_t t = now;
      now += autoAdvance;
      return t;
    };
  }
};

class FrameClock : public ::testing::Test {
protected:
  FakeClock clock;
  std::unique_ptr<FrameRateController> frc;

  void SetUp() override {
    // Set before the controller is built, which takes its first frame start from the clock;
    // starting away from zero shows that it really does.
    clock.now = 5000 * Ms;
    frc = std::make_unique<FrameRateController>(clock.Source());
  }
  // Start-up's configuration.
  void ConfigureAsStartUp() {
    frc->SetFixedStep(0.02);
    frc->SetMinFrameTime(0.01);
    frc->SetMaxDeltaTime(0.25);
    frc->SetLimiterEnabled(true);
  }
  void RunFrame(std::int64_t workNs) {
    frc->StartFrame();
    clock.now += workNs;
    frc->EndFrame();
  }
};

TEST_F(FrameClock, ConstructionDefaults) {
  EXPECT_FALSE(frc->IsLimiterEnabled());
  EXPECT_DOUBLE_EQ(frc->GetFixedStep(), 0.02);
  EXPECT_DOUBLE_EQ(frc->GetMinFrameTime(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(frc->GetMaxDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(frc->GetTimeScale(), 1.0);
  EXPECT_EQ(frc->GetFrameCount(), 0u);
  EXPECT_EQ(frc->GetRunTime(), 0.0);
  EXPECT_EQ(frc->GetDeltaTime(), 0.0);
  EXPECT_EQ(frc->GetFrameStart(), 5000 * Ms);
  EXPECT_TRUE(frc->GetTimings().empty());
}

TEST_F(FrameClock, AccessorReturnsOneConfiguredInstance) {
  auto a = FrameRateController::GetFrameRateController();
  auto b = FrameRateController::GetFrameRateController();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_DOUBLE_EQ(a->GetMaxDeltaTime(), 0.1);
  EXPECT_FALSE(a->IsLimiterEnabled());
}

TEST_F(FrameClock, DeltaIsTheFrameLengthClampedToTheLargestDelta) {
  struct Case {
    std::int64_t elapsedNs;
    double maxDelta;
    double delta;
  };
  const Case cases[] = {
      {50 * Ms, 0.1, 0.05}, {100 * Ms, 0.1, 0.1}, {300 * Ms, 0.1, 0.1}, {1000 * Ms, 0.25, 0.25}, {0, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsedNs);
    // Rebuilds the controller and resets the clock, so each case measures its first frame from a
    // new construction.
    SetUp();
    frc->SetMaxDeltaTime(c.maxDelta);
    // The first frame measures from construction.
    clock.now += c.elapsedNs;
    frc->StartFrame();
    EXPECT_DOUBLE_EQ(frc->GetDeltaTime(), c.delta);
    EXPECT_DOUBLE_EQ(frc->GetFrameTime(), c.delta);
    EXPECT_EQ(frc->GetFrameStart(), clock.now);
  }
}

TEST_F(FrameClock, RunTimesAdvanceScaledAndUnscaled) {
  ConfigureAsStartUp();
  // The clock does not move by itself here, so a limiter waiting on it would never finish.
  frc->SetLimiterEnabled(false);
  clock.now += 1000 * Ms;  // a long frame counts as 0.25 s
  frc->StartFrame();
  EXPECT_DOUBLE_EQ(frc->GetRunTime(), 0.25);
  EXPECT_DOUBLE_EQ(frc->GetUnscaledRunTime(), 0.25);

  // A scale of zero freezes the scaled run time at 0.25, while the unscaled one grows to 0.25 +
  // 0.02 = 0.27.
  frc->SetTimeScale(0.0);
  clock.now += 20 * Ms;
  frc->StartFrame();
  EXPECT_DOUBLE_EQ(frc->GetScaledDeltaTime(), 0.0);
  EXPECT_DOUBLE_EQ(frc->GetDeltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(frc->GetRunTime(), 0.25);
  EXPECT_DOUBLE_EQ(frc->GetUnscaledRunTime(), 0.27);

  // A negative scale runs scaled time backwards: 0.1 * -2 = -0.2 takes 0.25 down to 0.05, while
  // the unscaled time rises to 0.37.
  frc->SetTimeScale(-2.0);
  clock.now += 100 * Ms;
  frc->StartFrame();
  EXPECT_DOUBLE_EQ(frc->GetScaledDeltaTime(), -0.2);
  EXPECT_DOUBLE_EQ(frc->GetRunTime(), 0.05);
  EXPECT_DOUBLE_EQ(frc->GetUnscaledRunTime(), 0.37);
}

TEST_F(FrameClock, EndFrameCountsAndRecordsTheWorkTime) {
  RunFrame(4 * Ms);
  RunFrame(6 * Ms);
  EXPECT_EQ(frc->GetFrameCount(), 2u);
  const auto& total = frc->GetTimings().at("Total");
  // A history keeps 200 entries with the newest last, so the 6 ms frame pushes the 4 ms one to
  // index 198.
  ASSERT_EQ(total.size(), 200u);
  EXPECT_FLOAT_EQ(total[199], 0.006f);
  EXPECT_FLOAT_EQ(total[198], 0.004f);
  for (std::size_t i = 0; i < 198; ++i) {
    ASSERT_EQ(total[i], 0.0f);
  }
}

TEST_F(FrameClock, LimiterSpinsUntilTheMinimumFrameTimeHasPassed) {
  ConfigureAsStartUp();
  clock.autoAdvance = Ms;  // every reading moves the clock 1 ms
  std::int64_t previousStart = 0;
  for (int frame = 0; frame < 3; ++frame) {
    frc->StartFrame();
    if (frame > 0) {
      EXPECT_GE(frc->GetFrameStart() - previousStart, 10 * Ms);
    }
    previousStart = frc->GetFrameStart();
    clock.now += 3 * Ms;  // 3 ms of work
    frc->EndFrame();
    // Strictly greater, because the reading that ends the wait returns at least start + 10 ms and
    // then moves the clock 1 ms further.
    EXPECT_GT(clock.now - frc->GetFrameStart(), 10 * Ms);
    // The work time excludes the wait: the frame start's own reading moved the clock 1 ms,
    // then 3 ms of work, then EndFrame's first reading.
    EXPECT_FLOAT_EQ(frc->GetTimings().at("Total").back(), 0.004f);
  }
}

TEST_F(FrameClock, WithoutTheLimiterEndFrameDoesNotWait) {
  frc->StartFrame();
  int before = clock.readings;
  frc->EndFrame();
  // The one reading measures the work time; a wait would need more.
  EXPECT_EQ(clock.readings - before, 1);
}

TEST_F(FrameClock, NewSectionsStartAsTwoHundredZeros) {
  frc->RecordTiming("Physics Manager", 0.5f);
  // The reference is held across the next RecordTiming, so the checks after it also require the
  // history to be updated in place.
  const auto& history = frc->GetTimings().at("Physics Manager");
  ASSERT_EQ(history.size(), 200u);
  EXPECT_EQ(history.back(), 0.5f);
  EXPECT_EQ(history[198], 0.0f);
  frc->RecordTiming("Physics Manager", 0.25f);
  EXPECT_EQ(history.size(), 200u);
  EXPECT_EQ(history[198], 0.5f);
  EXPECT_EQ(history[199], 0.25f);
}

TEST_F(FrameClock, LastFrameTimingsAreTheSnapshotAtFrameStart) {
  frc->RecordTiming("UI Manager", 1.0f);
  frc->StartFrame();
  frc->RecordTiming("UI Manager", 2.0f);
  frc->RecordTiming("Input Manager", 3.0f);
  const auto& last = frc->GetLastFrameTimings();
  // Only the section recorded before StartFrame is in the snapshot; the later value 2 and the new
  // section wait for the next one.
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last.at("UI Manager").back(), 1.0f);
  frc->EndFrame();
  frc->StartFrame();
  EXPECT_EQ(frc->GetLastFrameTimings().at("UI Manager").back(), 2.0f);
  // EndFrame recorded this section just before the second StartFrame, in time for its snapshot.
  EXPECT_EQ(frc->GetLastFrameTimings().count("Total"), 1u);
  EXPECT_EQ(frc->GetLastFrameTimings().count("Input Manager"), 1u);
}

// The test plays the physics loop, adding each step to the run times itself through the setters.
// The scaled step is derived from the time scale: 0.5 * 0.02 = 0.01.
TEST_F(FrameClock, FixedStepTimesAreKeptForThePhysicsLoop) {
  frc->SetFixedDeltaTime(frc->GetFixedStep());
  frc->SetFixedUnscaledRunTime(frc->GetFixedUnscaledRunTime() + frc->GetFixedStep());
  frc->SetTimeScale(0.5);
  frc->SetFixedRunTime(frc->GetFixedRunTime() + frc->GetTimeScale() * frc->GetFixedStep());
  EXPECT_DOUBLE_EQ(frc->GetFixedDeltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(frc->GetScaledFixedDeltaTime(), 0.01);
  EXPECT_DOUBLE_EQ(frc->GetFixedUnscaledRunTime(), 0.02);
  EXPECT_DOUBLE_EQ(frc->GetFixedRunTime(), 0.01);
}

}  // namespace
