/*
 * Draws the editor's top bar and turns clicks in its menus, buttons and popups into editor,
 * history and scene calls. A menu entry that needs confirming only sets a flag; DrawPopups, run
 * after the bar in each Draw, opens the popup for a set flag and acts on the answer. Clicks in the
 * button row travel by index from the button table to PressButton. The new-scene and save
 * confirmations change nothing while the editor is playing.
 */
#include "ToolbarWindow.h"

#include <algorithm>

#include "EditorImage.h"
#include "EditorManager.h"
#include "ObjectCommands.h"
#include "PlayControls.h"
#include "SceneViewWindow.h"
#include "assets/AssetManager.h"
#include "graphics/Texture.h"
#include "input/InputManager.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "vorrelengine/SceneApi.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

constexpr float ButtonSize = 24.0f;
// Leaves a gap of 12 between buttons that are 24 wide.
constexpr float ButtonStep = 36.0f;
constexpr std::uint32_t EnterKey = 13;
constexpr std::uint32_t EscapeKey = 27;

// One entry of the button row. Both predicates are asked again on each frame the row is drawn:
// selected highlights the button, while dimmed halves its icon's opacity without blocking the
// click.
struct Button {
  const char* label;
  const char* icon;
  bool (*selected)(const EditorManager& editor);
  bool (*dimmed)(const EditorManager& editor);
};

bool Playing(const EditorManager&) { return editorPlaying; }
bool NotPlaying(const EditorManager&) { return !editorPlaying; }
// The pause flag counts only during play; if it is still set after a stop, it highlights nothing.
bool PlayingPaused(const EditorManager&) { return editorPlaying && editorPaused; }
bool NotPlayingPaused(const EditorManager&) { return !(editorPlaying && editorPaused); }
bool Never(const EditorManager&) { return false; }
bool NothingSelected(const EditorManager& editor) { return editor.selection.empty(); }

// The order matters: icons share the index, PressButton handles 0 to 3 by case, and the tools must
// follow in sceneTool order, as "##Rotate" at 6 gives 6 - 4 = 2.
const Button Buttons[ToolbarWindow::ButtonCount] = {
    {"##Play", "PlayButton.dds", Playing, Never},
    {"##Pause", "PauseButton.dds", PlayingPaused, NotPlaying},
    {"##Stop", "StopButton.dds", Never, NotPlaying},
    {"##Forward", "ForwardButton.dds", Never, NotPlayingPaused},
    {"##Pan", "PanButton.dds", [](const EditorManager&) { return sceneTool == 0; }, Never},
    {"##Translate", "TranslateButton.dds", [](const EditorManager&) { return sceneTool == 1; }, NothingSelected},
    {"##Rotate", "RotateButton.dds", [](const EditorManager&) { return sceneTool == 2; }, NothingSelected},
    {"##Scale", "ScaleButton.dds", [](const EditorManager&) { return sceneTool == 3; }, NothingSelected},
};

// Stopping takes effect directly, while starting only asks and waits for the popup's answer.
void PlayOrStop(EditorManager& editor) {
  if (editorPlaying) StopPlaying(editor);
  else AskToPlay(editor);
}

// The flag must fall along with the popup, because DrawPopups opens it again on any frame that
// finds the flag set.
void Close(bool& flag) {
  flag = false;
  ImGui::CloseCurrentPopup();
}

}  // namespace

ToolbarWindow::ToolbarWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                             float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      assetManager(AssetManager::GetAssetManager()) {
  for (int i = 0; i < ButtonCount; ++i) icons[i] = FindEditorTexture(Buttons[i].icon);
}

ToolbarWindow::~ToolbarWindow() = default;

// RememberLast is given only a label and relies on the item just submitted, so it must directly
// follow the ImGui call.
bool ToolbarWindow::MenuItem(const char* label, const char* shortcut) {
  const bool chosen = ImGui::MenuItem(label, shortcut, false, true);
  itemCentres.RememberLast(label);
  return chosen;
}

// A true result obliges the caller to call ImGui::EndMenu; after false it must not.
bool ToolbarWindow::BeginMenu(const char* label) {
  const bool open = ImGui::BeginMenu(label, true);
  itemCentres.RememberLast(label);
  return open;
}

// Both buttons are submitted before an answer is returned, so neither vanishes on the frame of a
// press. Yes is tested first and wins if both answers arrive in one frame.
ToolbarWindow::Answer ToolbarWindow::AskYesNo(const char* text, const char* yes, const char* no) {
  const std::shared_ptr<InputManager> input = InputManager::GetInputManager();
  ImGui::TextUnformatted(text);
  const bool yesPressed = ImGui::Button(yes);
  itemCentres.RememberLast(yes);
  ImGui::SameLine();
  const bool noPressed = ImGui::Button(no);
  itemCentres.RememberLast(no);
  if (yesPressed || input->IsKeyTriggered(EnterKey)) return Answer::Yes;
  if (noPressed || input->IsKeyTriggered(EscapeKey)) return Answer::No;
  return Answer::None;
}

void ToolbarWindow::Draw() {
  // Unlike the other windows, drawn whether or not it is open: it holds the play controls.
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always);
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  // ImGui refuses an empty window name; "##" hides this one's title.
  ImGui::Begin("##Toolbar", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus);
  // The frame padding sets the menu bar's height, with at least 10 above and below the text. It is
  // popped right after the bar begins, so the menus inside keep the normal padding.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, std::max(layout.size.y, 10.0f)));
  const bool bar = ImGui::BeginMainMenuBar();
  ImGui::PopStyleVar();
  if (bar) {
    DrawMenus();
    DrawButtonRow();
    ImGui::EndMainMenuBar();
  }
  // Outside the menu bar, since ImGui ties a popup's id to the id stack it is opened from; this is
  // why a menu item only sets a flag.
  DrawPopups();
  ImGui::End();
}

void ToolbarWindow::DrawMenus() {
  if (BeginMenu("File")) {
    DrawFileMenu();
    ImGui::EndMenu();
  }
  if (BeginMenu("Edit")) {
    DrawEditMenu();
    ImGui::EndMenu();
  }
  if (BeginMenu("Assets")) {
    for (const char* window : {"Material Window", "Sprite Window", "Animation Window", "Scene Window"}) {
      if (MenuItem(window)) manager->OpenWindow(window);
    }
    ImGui::EndMenu();
  }
  if (BeginMenu("GameObjects")) {
    // The new object is not selected.
    if (MenuItem("Create Empty Object")) CreateGameObjectByName("Game Object");
    ImGui::EndMenu();
  }
  if (BeginMenu("Components")) ImGui::EndMenu();
  if (BeginMenu("Windows")) {
    for (const char* window : {"Log History Window", "Performance Window"}) {
      if (MenuItem(window)) manager->OpenWindow(window);
    }
    ImGui::EndMenu();
  }
  if (BeginMenu("Help")) ImGui::EndMenu();
}

void ToolbarWindow::DrawFileMenu() {
  if (MenuItem("New Scene", "Ctrl+N")) openNewConfirmation = true;
  if (MenuItem("Save Scene", "Ctrl+S")) openSaveConfirmation = true;
  if (MenuItem("Exit", "Alt+F4")) SceneManager::GetSceneManager()->Quit();
}

void ToolbarWindow::DrawEditMenu() {
  EditorManager& editor = *manager;
  // Taken afresh on each frame the menu is open, so what a paste or duplicate leaves here lasts
  // only until the next such frame.
  editSelection = editor.selection;
  if (MenuItem("Undo", "Ctrl+Z")) UndoCommand();
  if (MenuItem("Redo", "Ctrl+Y")) RedoCommand();
  if (MenuItem("Play/Stop Scene", "F5")) PlayOrStop(editor);
  if (MenuItem("Pause Scene", "F6")) TogglePause();
  if (MenuItem("Next Step", "F7")) StepPausedFrame();
  if (MenuItem("Cut", "Ctrl+X")) {
    ExecuteCommand(std::make_shared<CutCommand>(editSelection), editSelection);
    editor.SelectObject(nullptr);
    editor.SetFollowTarget(nullptr);
    // Emptied so that the entries drawn below no longer act on the cut objects.
    editSelection.clear();
  }
  if (MenuItem("Copy", "Ctrl+C")) ExecuteCommand(std::make_shared<CopyCommand>(editSelection), {});
  if (MenuItem("Paste", "Ctrl+V")) {
    // Unlike Ctrl+V, the pasted objects are not selected.
    editor.SelectObject(nullptr);
    editor.SetFollowTarget(nullptr);
    editSelection.clear();
    editSelection = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  }
  if (MenuItem("Duplicate Object(s)", "Ctrl+D")) {
    editor.SetFollowTarget(nullptr);
    editSelection = ExecuteCommand(std::make_shared<DuplicateCommand>(editSelection), {});
  }
}

void ToolbarWindow::DrawButtonRow() {
  const EditorManager& editor = *manager;
  const ImVec2 start = ImGui::GetCursorPos();
  const float width = ImGui::GetWindowWidth();
  const float height = layout.size.y;
  // The row starts 35% of the way from the end of the menus to the window's middle: with start.x
  // 400 and width 1920 that is 400 + 0.35 * 560 = 596. Menus that reach past the middle put it
  // right after them.
  float x = width / 2.0f - start.x > 0.0f ? start.x + 0.35f * (width / 2.0f - start.x) : start.x;
  for (int i = 0; i < ButtonCount; ++i) {
    const Button& button = Buttons[i];
    ImGui::SetCursorPos(ImVec2(x, start.y - height / 2.0f));
    const bool pressed = ImGui::Selectable(button.label, button.selected(editor), 0, ImVec2(ButtonSize, ButtonSize));
    itemCentres.RememberLast(button.label);
    if (pressed) PressButton(i);
    // Set anew because the Selectable has moved the cursor. The icon is a separate image, so a
    // button whose texture is missing can still be pressed.
    ImGui::SetCursorPos(ImVec2(x, start.y + height / 2.0f));
    ImTextureID icon = nullptr;
    if (TextureIdOf(icons[i], icon)) {
      // Asked once and kept, so that the push and the pop match. It runs after PressButton, so the
      // dimming already reflects a change the click made.
      const bool dimmed = button.dimmed(editor);
      if (dimmed) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * 0.5f);
      ImGui::Image(icon, ImVec2(ButtonSize, ButtonSize), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
                   ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
      if (dimmed) ImGui::PopStyleVar();
    }
    x += ButtonStep;
  }
}

void ToolbarWindow::PressButton(int index) {
  EditorManager& editor = *manager;
  switch (index) {
    case 0: PlayOrStop(editor); break;
    case 1:
      // Unlike the menu's "Pause Scene", the button also applies the maximise-on-play choice.
      if (!editorPlaying) break;
      editor.MaximiseWindow(SceneViewWindowName, maximiseOnPlay);
      TogglePause();
      break;
    case 2:
      // Checked here as well, because dimming does not keep the click away.
      if (editorPlaying) StopPlaying(editor);
      break;
    case 3: StepPausedFrame(); break;
    default:
      // A dimmed tool button still sets its tool.
      sceneTool = index - 4;
      break;
  }
}

void ToolbarWindow::DrawPopups() {
  // OpenPopup on a popup that is already open keeps it open, so a flag may stay set over many
  // frames until an answer or the modal's own close button clears it.
  if (openNewConfirmation) ImGui::OpenPopup("New Confirmation");
  if (openSaveConfirmation) ImGui::OpenPopup("Save Confirmation");
  if (openSavePopUp) ImGui::OpenPopup("Save PopUp");
  EditorManager& editor = *manager;
  const std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();

  if (ImGui::BeginPopupModal("New Confirmation", &openNewConfirmation, 0)) {
    const Answer answer = AskYesNo("Are you sure?", "Yes##New", "No##New");
    if (answer == Answer::Yes) {
      // During play a Yes only closes the popup.
      if (!editorPlaying) {
        editor.SelectObject(nullptr);
        ClearCommandHistory();
        // Written here, before the new scene unloads it: the write request below is served only
        // after that and would find the built-in default scene.
        if (const std::shared_ptr<Scene> scene = scenes->GetCurrentScene()) scene->Save(scene->path);
        SaveScene();
        // The count is read before the new scene is added: with 3 scenes counted, NewScene is
        // given 3.
        NewScene(static_cast<std::int32_t>(GetSceneCount()));
      }
      Close(openNewConfirmation);
    } else if (answer == Answer::No) {
      Close(openNewConfirmation);
    }
    ImGui::EndPopup();
  }

  if (ImGui::BeginPopupModal("Save Confirmation", &openSaveConfirmation, 0)) {
    const Answer answer = AskYesNo("Are you sure?", "Yes##Save", "No##Save");
    if (answer == Answer::Yes) {
      if (!editorPlaying) {
        editor.SelectObject(nullptr);
        ClearCommandHistory();
        SaveScene();
      }
      Close(openSaveConfirmation);
    } else if (answer == Answer::No) {
      Close(openSaveConfirmation);
    }
    ImGui::EndPopup();
  }

  if (ImGui::BeginPopupModal("Save PopUp", &openSavePopUp, 0)) {
    const Answer answer = AskYesNo("Do you want to save?", "Yes##PlaySave", "No##PlaySave");
    // Both answers start play, so Escape starts it without saving. The write comes first, so that
    // the file gets the scene as it stood before play. Closing the modal with its own close button
    // gives no answer, and play does not start.
    if (answer != Answer::None) {
      // The built-in default scene, never read from a file, is not written.
      const std::shared_ptr<Scene> scene = scenes->GetCurrentScene();
      if (answer == Answer::Yes && scene) scene->Save("Resources/Scene/");
      StartPlaying(editor);
      Close(openSavePopUp);
    }
    ImGui::EndPopup();
  }
}

}  // namespace VorrelEditor
