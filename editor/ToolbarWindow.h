#pragma once
#include <imgui.h>

#include <array>
#include <memory>

#include "EditorCommand.h"
#include "EditorWindow.h"
#include "ItemCentres.h"

namespace VorrelEngine {
class AssetManager;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// The thin window across the top: the editor's main menu bar, the play and scene-tool buttons
// and the three popups that confirm a new scene, a write and the start of play. It draws
// whether or not its open flag is set, and is the only place play starts: every way of asking
// opens the "Save PopUp", whose answer starts it.
class ToolbarWindow : public EditorWindow {
public:
  static constexpr int ButtonCount = 8;

  ToolbarWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                int order);
  ~ToolbarWindow() override;
  void Draw() override;

  // Every menu, menu item, button and popup button.
  ItemCentres itemCentres;

private:
  void DrawMenus();
  void DrawFileMenu();
  void DrawEditMenu();
  void DrawButtonRow();
  void DrawPopups();
  void PressButton(int index);
  bool MenuItem(const char* label, const char* shortcut = nullptr);
  bool BeginMenu(const char* label);
  enum class Answer { None, Yes, No };
  // Yes is its button or Enter pressed this frame, No its button or Escape.
  Answer AskYesNo(const char* text, const char* yes, const char* no);

  std::shared_ptr<VorrelEngine::AssetManager> assetManager;
  // In button-row order; an icon whose file is missing stays empty.
  std::array<std::shared_ptr<VorrelEngine::Texture>, ButtonCount> icons;
  // The selection as the "Edit" menu found it this frame; its commands act on this copy.
  ObjectList editSelection;
};

}  // namespace VorrelEditor
