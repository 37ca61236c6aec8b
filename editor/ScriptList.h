#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace VorrelEngine {
class LuaScript;
}

namespace VorrelEditor {

using ScriptTable = std::unordered_map<std::string, std::shared_ptr<VorrelEngine::LuaScript>>;

// The script component's list: "All Scripts", each script's name as plain text with a remove
// button "X##RemoveScript" + its position (removing one ends the list for the frame), then
// "Add Script##Inspector", which opens "Script Popup" over the loaded scripts and takes a dropped
// "LuaScript" name. A name no loaded script has adds nothing. The label is not shown.
void ScriptList(const char* label, ScriptTable& scripts);

}  // namespace VorrelEditor
