/*
 * Samples the frame clock once per drawn frame, plots the samples and prints a steadier figure
 * beside each plot. Draw lowers holdCounter and pushes the new frame rate, then DrawShareRows
 * turns the timings into shares of "Total". As each push moves older samples one place to the
 * left, HeldIndex moves left with them and keeps pointing at the same sample. The counter, the
 * clock pointer and the text buffer are shared by the whole file, so each formatted piece has to
 * be drawn before the next is written.
 */
#include "PerformanceWindow.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "time/FrameRateController.h"

namespace VorrelEditor {

using VorrelEngine::FrameRateController;

namespace {

constexpr int H = FrameRateController::HistoryLength;
constexpr int HoldFrames = 30;
constexpr float BackgroundAlpha = 32.0f;

std::shared_ptr<FrameRateController> frameClock;
int holdCounter = HoldFrames;
// Every formatted piece goes through it and is drawn as formatted.
char text[100];

// Drops the oldest value and adds the newest, so the length stays fixed; the history must not be
// empty.
void Push(std::vector<float>& history, float value) {
  history.erase(history.begin());
  history.push_back(value);
}

void DrawFormatted() { ImGui::TextUnformatted(text); }

void PlotShare(const char* id, const std::vector<float>& history) {
  // Rows share the empty label; their own id scope keeps each plot's hover apart.
  ImGui::PushID(id);
  // The fixed range from 0 to 1 keeps the rows comparable with each other.
  ImGui::PlotLines("", history.data(), static_cast<int>(history.size()), 0, "", 0.0f, 1.0f);
  ImGui::PopID();
}

void DrawShareFigures(const std::string& label, float sharePercent, long milliseconds) {
  ImGui::SameLine();
  std::snprintf(text, sizeof text, "%-20s", label.c_str());
  DrawFormatted();
  ImGui::SameLine();
  std::snprintf(text, sizeof text, "%5.2f", static_cast<double>(sharePercent));
  DrawFormatted();
  ImGui::SameLine();
  ImGui::TextUnformatted("%");
  ImGui::SameLine();
  std::snprintf(text, sizeof text, "%d ms", static_cast<int>(milliseconds));
  DrawFormatted();
}

}  // namespace

PerformanceWindow::PerformanceWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                     float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      otherShareHistory(H, 0.0f) {
  frameClock = FrameRateController::GetFrameRateController();
}

PerformanceWindow::~PerformanceWindow() = default;

PerformanceWindow::PlotRange PerformanceWindow::FrameRateRange(bool limiterOn, double minFrameTime,
                                                               double maxDeltaTime) {
  // ImGui reads FLT_MAX as a request to find the limit from the data.
  if (!limiterOn) return {FLT_MAX, FLT_MAX};
  // The limits swap places when inverted: a largest delta of 0.1 s gives 10 as the minimum, a
  // shortest frame of 0.02 s gives 50 as the maximum.
  return {static_cast<float>(1.0 / maxDeltaTime), static_cast<float>(1.0 / minFrameTime)};
}

// While drawing, the counter runs from 29 down to 0. With 100 entries that gives index 98, then
// 97, down to 69, following one sample as it shifts. The length must be at least 31, or the index
// turns negative.
int PerformanceWindow::HeldIndex(int length) { return holdCounter + length - (HoldFrames + 1); }

void PerformanceWindow::Draw() {
  if (!layout.open || !frameClock) return;
  const double delta = frameClock->GetDeltaTime();
  // Guards the divisions below. Leaving before the countdown also keeps the held index in step
  // with the pushes.
  if (delta == 0.0 || frameClock->GetMinFrameTime() == 0.0 || frameClock->GetMaxDeltaTime() == 0.0) return;
  --holdCounter;
  if (layout.size.x != 0.0f || layout.size.y != 0.0f) ImGui::SetNextWindowSize(layout.size, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(BackgroundAlpha);
  ImGui::Begin("Performance", &layout.open);

  static std::vector<float> frameRates(H, 0.0f);
  Push(frameRates, static_cast<float>(1.0 / delta));
  const bool limited = frameClock->IsLimiterEnabled();
  const PlotRange range = FrameRateRange(limited, frameClock->GetMinFrameTime(), frameClock->GetMaxDeltaTime());
  ImGui::PlotLines("", frameRates.data(), H, 0, limited ? "" : nullptr, range.min, range.max);
  ImGui::SameLine();
  std::snprintf(text, sizeof text, "FPS: %6.2f", static_cast<double>(frameRates[HeldIndex(H)]));
  DrawFormatted();

  DrawShareRows();

  ImGui::End();
  // Reset only after drawing, so the frame with counter 0 still shows the held sample.
  if (holdCounter == 0) holdCounter = HoldFrames;
}

void PerformanceWindow::DrawShareRows() {
  const FrameRateController::TimingMap timings = frameClock->GetLastFrameTimings();
  const auto total = timings.find("Total");
  if (total == timings.end() || total->second.empty()) return;
  // A frame without measured work has no shares: they show as 0 rather than divide by zero.
  const auto shareOf = [T = total->second.back()](float seconds) { return T == 0.0f ? 0.0f : seconds / T; };
  // Starts as the whole frame and loses each entry's time: a total of 10 ms with entries of 4 and
  // 3 ms leaves 3 ms, a share of 0.3. The held remainder does the same for the held sample.
  float remainder = total->second.back();
  float heldRemainder = total->second[static_cast<std::size_t>(HeldIndex(static_cast<int>(total->second.size())))];
  for (const auto& [name, samples] : timings) {
    if (name == "Total" || samples.empty()) continue;
    // The zeros are built only for a new name; a known one keeps its history.
    std::vector<float>& history = shareHistories.try_emplace(name, H, 0.0f).first->second;
    Push(history, shareOf(samples.back()));
    const float held = samples[static_cast<std::size_t>(HeldIndex(static_cast<int>(samples.size())))];
    PlotShare(name.c_str(), history);
    DrawShareFigures(name + ": ", history[static_cast<std::size_t>(HeldIndex(H))] * 100.0f,
                     std::lround(held * 1000.0f));
    remainder -= samples.back();
    heldRemainder -= held;
  }
  Push(otherShareHistory, shareOf(remainder));
  PlotShare("Other Managers", otherShareHistory);
  DrawShareFigures("Other Managers: ", std::round(otherShareHistory[static_cast<std::size_t>(HeldIndex(H))] * 100.0f),
                   std::lround(heldRemainder * 1000.0f));
}

}  // namespace VorrelEditor
