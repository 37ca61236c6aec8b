/*
 * Drives timers with a hand-set clock and checks their status, elapsed and remaining time,
 * restarts, scaling and stored form. The fixture puts a frame controller into the global holder,
 * so a test first moves time with a frame and only then asks the timer. Times are seconds of run
 * time, and a timer's end is the time at its start plus its duration. The storage test needs no
 * clock and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ServiceHolders.h"
#include "support/JsonTestSupport.h"
#include "time/FrameRateController.h"
#include "time/Timer.h"

using namespace VorrelEngine;

namespace {

constexpr std::int64_t Second = 1'000'000'000;

// Timers read the clock in the holder; the test moves its time frame by frame.
class TimerClock : public ::testing::Test {
protected:
  void SetUp() override {
    // Frames here jump by up to ten seconds, so the cap on one frame's delta has to lie above that
    // for timers to see the whole jump.
    clock->SetMaxDeltaTime(100.0);
    frameRateControllerHolder = clock;
  }
  // The controller's lambda captures this fixture, so the global holder must let go of it before
  // the fixture dies.
  void TearDown() override { frameRateControllerHolder.reset(); }
  // One frame ending at `seconds` of run time (unscaled).
  void FrameAt(double seconds) {
    // The clock counts whole nanoseconds: 12.0 becomes 12,000,000,000.
    now = static_cast<std::int64_t>(seconds * Second);
    clock->StartFrame();
    clock->EndFrame();
  }

  // Declared before the controller, whose clock function reads it, so it is initialised first.
  std::int64_t now = 0;
  std::shared_ptr<FrameRateController> clock = std::make_shared<FrameRateController>([this] { return now; });
};

TEST_F(TimerClock, ANewTimerHasNotStarted) {
  const Timer timer;
  EXPECT_EQ(timer.GetStatus(), NotStarted);
  EXPECT_EQ(timer.GetDurationPassed(), 0.0f);
  EXPECT_EQ(timer.GetDurationLeft(), 0.0f);
  EXPECT_TRUE(timer.scaled);
}

TEST_F(TimerClock, ARunGoesFromRunningToFinishAndStaysRunningUntilStopped) {
  Timer timer;
  timer.SetTimerDuration(2.0f);
  FrameAt(10.0);
  timer.Start();
  EXPECT_EQ(timer.endTime, 12.0f);
  // The end is 10 + 2 = 12. At 11 one second has passed and one is left; at 20 the passed time
  // stays capped at the duration instead of growing to 10.
  const struct {
    double at;
    TimerReturnType status;
    float passed, left;
  } cases[] = {
      {10.0, Running, 0.0f, 2.0f}, {11.0, Running, 1.0f, 1.0f}, {12.0, Finish, 2.0f, 0.0f}, {20.0, Finish, 2.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    FrameAt(c.at);
    EXPECT_EQ(timer.GetStatus(), c.status);
    EXPECT_FLOAT_EQ(timer.GetDurationPassed(), c.passed);
    EXPECT_FLOAT_EQ(timer.GetDurationLeft(), c.left);
    EXPECT_TRUE(timer.running);
  }
  timer.Stop();
  EXPECT_EQ(timer.GetStatus(), NotStarted);
  EXPECT_EQ(timer.endTime, 12.0f) << "stopping keeps the end";
}

TEST_F(TimerClock, StartKeepsARunningTimersEndAndResetMovesIt) {
  Timer timer;
  timer.SetTimerDuration(2.0f);
  FrameAt(10.0);
  timer.Start();
  FrameAt(11.0);
  // Ignored while running: the end stays 12 and does not become 11 + 2.
  timer.Start();
  EXPECT_EQ(timer.endTime, 12.0f);
  timer.Reset();
  EXPECT_EQ(timer.endTime, 13.0f);

  timer.Stop();
  timer.Reset();
  EXPECT_EQ(timer.endTime, 13.0f);
  EXPECT_FALSE(timer.running) << "reset leaves a stopped timer stopped";
  EXPECT_EQ(timer.GetStatus(), NotStarted);
  EXPECT_EQ(timer.GetDurationLeft(), 0.0f) << "stopped before its end";
}

TEST_F(TimerClock, AScaledTimerFreezesWithTheTimeScaleAndAnUnscaledOneGoesOn) {
  Timer scaled, unscaled;
  unscaled.SetScaledTimer(false);
  for (Timer* timer : {&scaled, &unscaled}) {
    timer->SetTimerDuration(1.0f);
    timer->Start();
  }
  // Set before the frame, so all five seconds count as zero for the scaled timer.
  clock->SetTimeScale(0.0);
  FrameAt(5.0);
  EXPECT_EQ(scaled.GetStatus(), Running);
  EXPECT_EQ(scaled.GetDurationPassed(), 0.0f);
  EXPECT_EQ(unscaled.GetStatus(), Finish);
}

TEST_F(TimerClock, AZeroDurationFinishesAtOnce) {
  Timer timer;
  FrameAt(3.0);
  // The end equals the current time, so no further frame is needed to finish.
  timer.Start();
  EXPECT_EQ(timer.GetStatus(), Finish);
  EXPECT_EQ(timer.GetDurationPassed(), 0.0f);
}

TEST(TimerStorage, BothKeysAreWrittenAndReadBackAndAnyOtherKeyFailsTheRead) {
  Timer written;
  written.duration = 1.5f;
  written.endTime = 3.0f;
  const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    written.Serialize(writer);
    writer.EndObject();
  });
  EXPECT_LT(text.find("\"Duration\": 1.5"), text.find("\"End time\": 3.0")) << text;

  // A repeated key overwrites the earlier value. An unknown key ends the read, but what came
  // before it stays: the last row keeps duration 2 and never reaches the end time.
  const struct {
    const char* json;
    bool result;
    float duration, endTime;
  } cases[] = {
      {R"({"Duration": 1.5, "End time": 3.0})", true, 1.5f, 3.0f},
      {R"({"End time": 3.0, "Duration": 1.0, "Duration": 4.0})", true, 4.0f, 3.0f},
      {R"({"Other": 1})", false, 0.0f, 0.0f},
      {R"({"Duration": 2.0, "Other": 1, "End time": 3.0})", false, 2.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    TestSupport::JsonInput input(c.json);
    ASSERT_TRUE(input.Step());  // {
    Timer read;
    EXPECT_EQ(read.Deserialize(input.Reader(), input.Stream(), input.Handler()), c.result);
    EXPECT_EQ(read.duration, c.duration);
    EXPECT_EQ(read.endTime, c.endTime);
  }
}

}  // namespace
