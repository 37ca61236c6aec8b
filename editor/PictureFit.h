#pragma once
#include <imgui.h>

namespace VorrelEditor {

// The largest size of the width-to-height ratio inside the area, for the asset windows'
// previews: the full height when it fits across, else the full width.
ImVec2 FitPicture(float ratio, ImVec2 area);

}  // namespace VorrelEditor
