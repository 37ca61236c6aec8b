/*
 * Draws the editable list of a component's scripts and works straight on the caller's table: a
 * removal, a dropped name or a popup pick changes it at once. A frame that removes a script stops
 * there and does not draw the add controls.
 */
#include "ScriptList.h"

#include <imgui.h>

#include "EditorWidgets.h"
#include "assets/AssetManager.h"

namespace VorrelEditor {

void ScriptList(const char*, ScriptTable& scripts) {
  ImGui::TextUnformatted("All Scripts");
  int position = 0;
  for (auto entry = scripts.begin(); entry != scripts.end(); ++entry, ++position) {
    ImGui::TextUnformatted(entry->first.c_str());
    ImGui::SameLine();
    if (ImGui::Button(("X##RemoveScript" + std::to_string(position)).c_str())) {
      // Erasing invalidates the iterator that the loop would advance next, so the pass has to end
      // here.
      scripts.erase(entry);
      return;
    }
  }
  const auto assets = VorrelEngine::AssetManager::GetAssetManager();
  if (ImGui::Button("Add Script##Inspector")) ImGui::OpenPopup("Script Popup");
  if (ImGui::BeginDragDropTarget()) {
    std::string dropped;
    if (AcceptDroppedName("LuaScript", dropped)) {
      if (auto script = assets->GetLuaScript(dropped)) scripts[dropped] = script;
    }
    ImGui::EndDragDropTarget();
    return;
  }
  if (!ImGui::BeginPopup("Script Popup")) return;
  for (const auto& [name, script] : assets->GetLuaScripts()) {
    if (ImGui::Button(name.c_str())) {
      scripts[name] = script;
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndPopup();
}

}  // namespace VorrelEditor
