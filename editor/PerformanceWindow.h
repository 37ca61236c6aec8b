#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "EditorWindow.h"

namespace VorrelEditor {

// Plots the frame rate and each profiled manager's share of the frame from the frame clock's
// timing histories. The figures beside the plots hold one frame's values for 30 drawn frames,
// so they can be read.
class PerformanceWindow : public EditorWindow {
public:
  PerformanceWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                    int order);
  ~PerformanceWindow() override;
  void Draw() override;

  // The frame-rate plot's range: frames per second from the largest frame delta to the minimum
  // frame time while the limiter holds the rate between them; otherwise the plot scales itself
  // (both FLT_MAX).
  struct PlotRange {
    float min;
    float max;
  };
  static PlotRange FrameRateRange(bool limiterOn, double minFrameTime, double maxDeltaTime);
  // The index of the sample the figures show, in a history of `length` entries.
  static int HeldIndex(int length);

private:
  void DrawShareRows();

  // Per profiled manager, its share of each of the last frames; H zeros when first seen.
  std::unordered_map<std::string, std::vector<float>> shareHistories;
  std::vector<float> otherShareHistory;
};

}  // namespace VorrelEditor
