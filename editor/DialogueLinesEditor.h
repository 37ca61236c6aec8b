#pragma once
#include <vector>

namespace VorrelEngine {
struct DialogueLines;
}

namespace VorrelEditor {

// The dialogue's lines: the label, then per line i "PortraitIndex##i", "Name##i", the clip picker
// "Audio##i", "Dialogue##i" and "X##i" (removing a line ends the list for the frame), then
// "Add Lines", which appends an empty line.
void DrawLinesEditor(const char* label, std::vector<VorrelEngine::DialogueLines>& lines);

}  // namespace VorrelEditor
