#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PerformanceWindow.h"
#include "WindowTestBed.h"
#include "time/FrameRateController.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::PerformanceWindow;

// The frame clock moves 10 ms at each reading, so every frame delta is a whole number of them.
class PerformanceWindowTest : public WindowTestBed {
protected:
  void SetUp() override {
    WindowTestBed::SetUp();
    clock = FrameRateController::GetFrameRateController();
    clock->SetClockSource([this] { return now += 10'000'000; });
    window = Add<PerformanceWindow>("Performance Window", 0.4f, 0.19f, 0.35f, 0.6f, 3);
  }

  // One engine frame's timings, as the managers report them, then the window's frame.
  std::string FrameWith(float physics, float graphics, float total) {
    clock->RecordTiming("Physics Manager", physics);
    clock->RecordTiming("Graphics Manager", graphics);
    clock->RecordTiming("Total", total);
    clock->StartFrame();
    return Frame();
  }

  std::int64_t now = 0;
  std::shared_ptr<FrameRateController> clock;
  std::shared_ptr<PerformanceWindow> window;
};

TEST_F(PerformanceWindowTest, DrawsNothingUntilTheClockHasMeasuredAFrame) {
  EXPECT_EQ(Frame(), "");
  clock->StartFrame();
  clock->StartFrame();
  EXPECT_TRUE(Contains(Frame(), "FPS:"));
}

TEST_F(PerformanceWindowTest, ManagerRowsComeInNameOrderWithTheRestAsOtherManagersAndNeverTotal) {
  clock->StartFrame();
  std::string text;
  // The figures hold one frame's values for 30 drawn frames: the first 30 show the zeros the
  // histories start with, the next 30 the values of the 30th frame.
  for (int frame = 1; frame <= 31; ++frame) text = FrameWith(0.002f, 0.0041f, 0.010f);
  const auto graphics = text.find("Graphics Manager:    ");
  const auto physics = text.find("Physics Manager:     ");
  const auto other = text.find("Other Managers:      ");
  ASSERT_NE(graphics, std::string::npos) << text;
  ASSERT_NE(physics, std::string::npos) << text;
  ASSERT_NE(other, std::string::npos) << text;
  EXPECT_LT(graphics, physics);
  EXPECT_LT(physics, other);
  EXPECT_FALSE(Contains(text, "Total")) << text;
  // Shares as measured, the rest rounded to a whole percent first; milliseconds rounded.
  EXPECT_TRUE(Contains(text.substr(graphics), "41.00 % 4 ms")) << text;
  EXPECT_TRUE(Contains(text.substr(physics), "20.00 % 2 ms")) << text;
  EXPECT_TRUE(Contains(text.substr(other), "39.00 % 4 ms")) << text;
  EXPECT_TRUE(Contains(text, "FPS: 100.00")) << text;
}

TEST_F(PerformanceWindowTest, TheFiguresHoldOneFrameFor30DrawnFrames) {
  clock->StartFrame();
  // Frame n reports n ms for the physics manager.
  std::vector<std::string> shown(1, "");
  for (int frame = 1; frame <= 70; ++frame) {
    shown.push_back(FrameWith(0.001f * static_cast<float>(frame), 0.0f, 0.1f));
  }
  const auto figure = [](int ms) {
    char text[64];
    std::snprintf(text, sizeof text, "Physics Manager:     %5.2f %% %d ms", static_cast<double>(ms), ms);
    return std::string(text);
  };
  // The first frame whose figure is not the histories' initial zero shows the frame before it,
  // for 30 frames, and then jumps to the frame before the next.
  int first = 1;
  while (first <= 31 && Contains(shown[static_cast<std::size_t>(first)], "Physics Manager:      0.00 % 0 ms")) ++first;
  ASSERT_LE(first, 31) << shown[31];
  for (int frame = first; frame < first + 30; ++frame) {
    EXPECT_TRUE(Contains(shown[static_cast<std::size_t>(frame)], figure(first - 1))) << frame << ": " << shown[static_cast<std::size_t>(frame)];
  }
  EXPECT_TRUE(Contains(shown[static_cast<std::size_t>(first + 30)], figure(first + 29))) << shown[static_cast<std::size_t>(first + 30)];
}

TEST_F(PerformanceWindowTest, ATableWithoutTotalShowsOnlyTheFrameRateAndAZeroTotalGivesZeroShares) {
  clock->StartFrame();
  clock->RecordTiming("Physics Manager", 0.002f);
  clock->StartFrame();
  std::string text = Frame();
  EXPECT_TRUE(Contains(text, "FPS:")) << text;
  EXPECT_FALSE(Contains(text, "Physics")) << text;
  EXPECT_FALSE(Contains(text, "Other Managers")) << text;

  for (int frame = 1; frame <= 31; ++frame) text = FrameWith(0.002f, 0.0f, 0.0f);
  EXPECT_TRUE(Contains(text, "Physics Manager:      0.00 % 2 ms")) << text;
  EXPECT_FALSE(Contains(text, "nan")) << text;
}

TEST(PerformanceWindowRange, TheLimiterFixesTheFrameRatePlotBetweenItsBoundsOtherwiseItScalesItself) {
  const PerformanceWindow::PlotRange limited = PerformanceWindow::FrameRateRange(true, 0.01, 0.25);
  EXPECT_FLOAT_EQ(limited.min, 4.0f);
  EXPECT_FLOAT_EQ(limited.max, 100.0f);
  const PerformanceWindow::PlotRange free = PerformanceWindow::FrameRateRange(false, 0.01, 0.25);
  EXPECT_EQ(free.min, FLT_MAX);
  EXPECT_EQ(free.max, FLT_MAX);
}

}  // namespace
}  // namespace EditorTests
