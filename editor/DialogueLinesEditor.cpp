#include "DialogueLinesEditor.h"

#include <imgui.h>

#include <string>

#include "AssetPickers.h"
#include "EditorWidgets.h"
#include "dialogue/DialogueLines.h"

namespace VorrelEditor {

void DrawLinesEditor(const char* label, std::vector<VorrelEngine::DialogueLines>& lines) {
  ImGui::TextUnformatted(label);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string suffix = "##" + std::to_string(i);
    VorrelEngine::DialogueLines& line = lines[i];
    int index = line.index;
    if (ImGui::InputInt(("PortraitIndex" + suffix).c_str(), &index, 1, 100)) line.index = index;
    InputTextString(("Name" + suffix).c_str(), line.name);
    AudioClipPicker(("Audio" + suffix).c_str(), line.voiceLine);
    InputTextMultilineString(("Dialogue" + suffix).c_str(), line.line.text);
    if (ImGui::Button(("X" + suffix).c_str())) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  if (ImGui::Button("Add Lines")) lines.emplace_back();
}

}  // namespace VorrelEditor
