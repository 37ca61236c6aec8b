/*
 * Checks what a manager's begin and end calls add to the timing history in the process-wide frame
 * rate controller. The fixture replaces the controller's clock with a nanosecond counter, so
 * elapsed times are exact. It does not clear the histories, so each test uses manager names of its
 * own.
 */
#include "utilities/Manager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace {

class PlainManager : public Manager {
public:
  PlainManager(const char* name, bool profile) : Manager(name, profile) {}
};

// Profiling reports to the process's frame clock; the test drives that clock by hand.
class ManagerProfiling : public ::testing::Test {
protected:
  std::int64_t now = 0;
  void SetUp() override {
    FrameRateController::GetFrameRateController()->SetClockSource([this] { return now; });
  }
  // The clock lambda captures this fixture, so it has to be removed before the fixture is
  // destroyed.
  void TearDown() override { FrameRateController::GetFrameRateController()->SetClockSource({}); }
  const std::vector<float>* History(const std::string& name) {
    const auto& timings = FrameRateController::GetFrameRateController()->GetTimings();
    auto found = timings.find(name);
    return found == timings.end() ? nullptr : &found->second;
  }
};

TEST_F(ManagerProfiling, DefaultsAndName) {
  PlainManager manager("Audio Manager", false);
  EXPECT_EQ(manager.GetName(), "Audio Manager");
  EXPECT_FALSE(manager.IsProfiling());
  EXPECT_FALSE(manager.Initialise());
  EXPECT_FALSE(manager.Uninitialise());
  manager.Reserved1();
  manager.Update();
  manager.Render();
  manager.Reserved2();
}

TEST_F(ManagerProfiling, EachEndProfileAppendsTheStretchInSeconds) {
  PlainManager manager("Profiled Test Manager", true);
  now = 2'000'000'000;
  manager.BeginProfile();
  now += 1'500'000;
  manager.EndProfile();
  const auto* history = History("Profiled Test Manager");
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->size(), 200u);
  EXPECT_FLOAT_EQ(history->back(), 0.0015f);

  // These 3 ms lie between an end and the next begin and must not be counted.
  now += 3'000'000;
  manager.BeginProfile();
  now += 500'000;
  manager.EndProfile();
  EXPECT_FLOAT_EQ(history->back(), 0.0005f);
  // The newest entry is at index 199, and the earlier one has moved down by one.
  EXPECT_FLOAT_EQ((*history)[198], 0.0015f);
}

// An end does not reset the begin time: begun at 1.0 s, the second end comes 2 ms + 8 ms later and
// records 0.01. Without a begin the stretch counts from zero, so a clock at 3 s gives 3.0.
TEST_F(ManagerProfiling, EndWithoutBeginMeasuresFromTheLastBeginOrFromZero) {
  PlainManager fresh("Never Begun Manager", true);
  now = 3'000'000'000;
  fresh.EndProfile();
  EXPECT_FLOAT_EQ(History("Never Begun Manager")->back(), 3.0f);

  PlainManager manager("Begun Once Manager", true);
  now = 1'000'000'000;
  manager.BeginProfile();
  now += 2'000'000;
  manager.EndProfile();
  now += 8'000'000;
  manager.EndProfile();
  EXPECT_FLOAT_EQ(History("Begun Once Manager")->back(), 0.01f);
}

TEST_F(ManagerProfiling, ProfilingOffNeverCreatesAHistory) {
  PlainManager manager("Quiet Test Manager", false);
  manager.BeginProfile();
  now += 1000;
  manager.EndProfile();
  EXPECT_EQ(History("Quiet Test Manager"), nullptr);
}

}  // namespace
