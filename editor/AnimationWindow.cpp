/*
 * Draws the animation editor and keeps its state between frames. Each Draw advances the preview,
 * offers the two modes and then runs the create or the edit form, which share the key frame
 * fields. Both forms work on workingClip, a copy: an existing animation changes only when its save
 * button hands over a new clip, the sprite and the play mode, after which the asset manager writes
 * the file. What is selected steers the forms, as create mode shows its fields once there is a
 * sprite and edit mode once there is an animation.
 */
#include "AnimationWindow.h"

#include <imgui.h>

#include <string>
#include <utility>

#include "AssetPickers.h"
#include "AssetWindowFrame.h"
#include "EditorImage.h"
#include "EditorWidgets.h"
#include "PictureFit.h"
#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "graphics/animation/Animation.h"
#include "graphics/Texture.h"
#include "graphics/animation/AnimationClip.h"
#include "input/InputManager.h"
#include "time/FrameRateController.h"

namespace VorrelEditor {

using namespace VorrelEngine;

struct AnimationWindow::Impl {
  std::shared_ptr<AssetManager> assetManager = AssetManager::GetAssetManager();
  std::shared_ptr<FrameRateController> frameClock = FrameRateController::GetFrameRateController();
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Animation> animation;
  // The keys being edited, kept apart from the animation they came from until it is saved.
  AnimationClip workingClip;
  int playMode = 0;
  std::string fileName;
  std::string folder;
  int mode = CreateMode;
  float previewTime = 0.0f;

  // Loads every field from an existing animation, which must not be null.
  void Choose(const std::shared_ptr<Animation>& chosen) {
    animation = chosen;
    // Cuts the name at ".json", so "walk.json" becomes "walk"; a name without it is kept whole,
    // since find then returns npos.
    fileName = chosen->name.substr(0, chosen->name.find(".json"));
    folder = chosen->path;
    sprite = chosen->GetSprite();
    workingClip.CopyKeyFrames(chosen->GetClip());
    playMode = chosen->GetPlayMode();
    previewTime = 0.0f;
  }
  // The picture fits 0.9 of the pane each way.
  void DrawPreview(ImVec2 pane);
  void DrawModeRow();
  void DrawKeyFrames();
  void DrawCreateMode();
  void DrawEditMode();
};

AnimationWindow::AnimationWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                 float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      impl(std::make_unique<Impl>()) {}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::EditAnimation(const std::shared_ptr<Animation>& animation) {
  impl->mode = EditMode;
  // With null the window still opens in edit mode, but keeps whatever was selected before.
  if (animation) impl->Choose(animation);
  layout.open = layout.wasOpen = true;
}

const std::shared_ptr<Sprite>& AnimationWindow::GetSprite() const { return impl->sprite; }
const std::shared_ptr<Animation>& AnimationWindow::GetAnimation() const { return impl->animation; }
AnimationClip& AnimationWindow::GetWorkingClip() { return impl->workingClip; }
int AnimationWindow::GetPlayMode() const { return impl->playMode; }
const std::string& AnimationWindow::GetFileName() const { return impl->fileName; }
const std::string& AnimationWindow::GetFolder() const { return impl->folder; }
int AnimationWindow::GetMode() const { return impl->mode; }
float AnimationWindow::GetPreviewTime() const { return impl->previewTime; }

// Frames are numbered along a row first. In a sheet of 2 rows and 4 columns, index 5 is column 1
// of row 1, which gives uv0 (0.25, 0.5) and uv1 (0.5, 1). Neither count may be zero, and the index
// is not limited to the sheet.
void AnimationWindow::FrameUV(std::uint64_t index, int rows, int columns, ImVec2& uv0, ImVec2& uv1) {
  const auto nc = static_cast<std::uint64_t>(columns);
  const float column = static_cast<float>(index % nc);
  const float row = static_cast<float>(index / nc);
  const auto fc = static_cast<float>(columns);
  const auto fr = static_cast<float>(rows);
  uv0 = ImVec2(column / fc, row / fr);
  uv1 = ImVec2((column + 1.0f) / fc, (row + 1.0f) / fr);
}

namespace {

constexpr float ModeWidth = 0.35f;
constexpr float ModeSpacing = 60.0f;
constexpr float KeyFieldWidth = 64.0f;
constexpr std::uint32_t EnterKey = 13;
constexpr ImGuiWindowFlags ListFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
// An entry's position is the play mode number that gets stored, so the order matters, and the
// combo below is given the count 4 separately.
const char* const PlayModeNames[] = {"ONCE", "LOOP", "PING PONG", "CLAMP FOREVER"};

}  // namespace

void AnimationWindow::Draw() {
  if (!layout.open) return;
  const AssetPanes panes = BeginAssetWindow(layout, "Animation Window", "Animation Preview");
  impl->DrawPreview(panes.pane);
  BeginSettingsPane(panes, "Animation Settings");
  impl->DrawModeRow();
  if (impl->mode == CreateMode) {
    impl->DrawCreateMode();
  } else {
    impl->DrawEditMode();
  }
  EndAssetWindow();
}

void AnimationWindow::Impl::DrawPreview(ImVec2 pane) {
  // Time adds up before the picture check, so it also runs on frames that show nothing; choosing
  // an animation sets it back to zero.
  previewTime += static_cast<float>(frameClock->GetScaledDeltaTime());
  const std::shared_ptr<Sprite> picture = sprite ? sprite : animation ? animation->GetSprite() : nullptr;
  // Zero rows or columns would make FrameUV divide by zero.
  if (!picture || !picture->texture || picture->rows == 0 || picture->columns == 0) return;
  const ImVec2 area(0.9f * pane.x, 0.9f * pane.y);
  const ImVec2 size = FitPicture(picture->texture->GetAspectRatio(), area);
  const std::uint64_t frame = workingClip.GetFrameIndex(previewTime);
  ImVec2 uv0;
  ImVec2 uv1;
  FrameUV(frame, static_cast<int>(picture->rows), static_cast<int>(picture->columns), uv0, uv1);
  ImGui::Image(ToTextureId(picture->texture->GetId()), size, uv0, uv1);
  // The preview runs over the whole clip, the last key's frames included, and starts over.
  if (workingClip.GetTable().currentTime >= workingClip.GetTable().endTime) previewTime = 0.0f;
}

void AnimationWindow::Impl::DrawModeRow() {
  const int clicked = ModeRow(mode, "Create Animation", "Edit Animation", ModeWidth, ModeSpacing);
  // A negative result means no mode was clicked. Otherwise the result is stored as the mode, so
  // the order of the two labels has to match CreateMode 0 and EditMode 1.
  if (clicked < 0) return;
  mode = clicked;
  // Either form starts without a selection after a click, even a click on the mode already active.
  // The working clip is left as it is until the next selection fills it.
  animation.reset();
  sprite.reset();
}

void AnimationWindow::Impl::DrawKeyFrames() {
  const bool enter = InputManager::GetInputManager()->IsKeyTriggered(EnterKey);
  for (std::size_t k = 0; k < workingClip.GetTable().keys.size(); ++k) {
    // A copy rather than a reference, because the calls below write to the table it comes from.
    const KeyFrame key = workingClip.GetTable().keys[k];
    // ImGui tells widgets apart by their label, including the part after "##" that it does not
    // show. The fields count from 1 and the remove buttons from 0, so the second key has
    // "Frame##2" and "X##1".
    const std::string row = std::to_string(k + 1);
    int index = static_cast<int>(key.index);
    ImGui::PushItemWidth(KeyFieldWidth);
    ImGui::InputInt(("Frame##" + row).c_str(), &index, 1, 100);
    ImGui::SameLine();
    float time = key.time;
    // A typed time counts only once Enter confirms it.
    const bool confirmed =
        ImGui::InputFloat(("Time##" + row).c_str(), &time, 0.0f, 0.0f, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::PopItemWidth();
    // Written back on every frame, so a changed frame index takes effect at once, while the time
    // keeps its old value until confirmed. A negative index becomes 0 before the cast, which would
    // turn -1 into a huge unsigned number.
    workingClip.SetKeyFrame(k, confirmed && enter ? time : key.time,
                            static_cast<std::uint64_t>(index < 0 ? 0 : index));
    // The first key gets no remove button, so this list cannot be emptied by hand.
    if (k > 0) {
      ImGui::SameLine();
      if (ImGui::Button(("X##" + std::to_string(k)).c_str())) {
        workingClip.RemoveKeyFrame(k);
        previewTime = 0.0f;
        // The later keys have moved down by one; they are drawn with their new numbers on the next
        // frame.
        break;
      }
    }
  }
  if (ImGui::Button("Add Keyframe")) {
    const auto& keys = workingClip.GetTable().keys;
    // The new key repeats the last one's time and index, or takes the defaults if there is none.
    // It is copied first because adding may move the stored keys.
    const KeyFrame last = keys.empty() ? KeyFrame{} : keys.back();
    workingClip.AddKeyFrame(last.time, last.index);
    previewTime = 0.0f;
  }
  const auto& keys = workingClip.GetTable().keys;
  // Set again each frame to follow edits: keys running from 0.5 to 2.0 give a length of 1.5, and a
  // single key gives 0.
  if (!keys.empty()) workingClip.SetLength(keys.back().time - keys.front().time);
  // One value for every "Play Mode" combo of the run, taken from the first one drawn.
  static int shownPlayMode = playMode;
  if (ImGui::Combo("Play Mode", &shownPlayMode, PlayModeNames, 4)) playMode = shownPlayMode;
  InputTextString("Sprite Name", fileName);
  InputTextString("Sprite Path", folder);
}

void AnimationWindow::Impl::DrawCreateMode() {
  ImGui::TextUnformatted(sprite ? sprite->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Sprite")) ImGui::OpenPopup("Sprite Selection");
  if (ImGui::BeginPopup("Sprite Selection", ListFlags)) {
    for (const auto& [name, chosen] : assetManager->GetSprites()) {
      if (!ImGui::Button(name.c_str())) continue;
      // Only the first pick sets the default name, folder and single key at time 0. Picking
      // another sprite afterwards keeps the keys and names already entered.
      if (!sprite) {
        fileName = "NewAnimation";
        folder = "Resources/Animations/";
        workingClip.ClearKeyFrames();
        workingClip.AddKeyFrame(0.0f, 0);
        playMode = 0;
      }
      sprite = chosen;
      previewTime = 0.0f;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  if (!sprite) return;
  DrawKeyFrames();
  if (ImGui::Button("Save Animation")) {
    auto made = std::make_shared<Animation>();
    made->GetSprite() = sprite;
    // The animation gets a clip of its own, since the working clip is cleared a few lines further
    // down.
    made->SetAnimationClip(AnimationClip(workingClip));
    made->GetPlayMode() = playMode;
    assetManager->SaveAssetToFile(made, fileName, folder);
    workingClip.ClearKeyFrames();
    // Without a sprite the form closes, and the next pick starts again from the defaults.
    sprite.reset();
  }
}

void AnimationWindow::Impl::DrawEditMode() {
  ImGui::TextUnformatted(sprite ? sprite->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Animation")) ImGui::OpenPopup("Animation Selection");
  if (ImGui::BeginPopup("Animation Selection", ListFlags)) {
    for (const auto& [name, chosen] : assetManager->GetAnimations()) {
      // Choose reads through the pointer, so an entry without an animation does nothing when
      // clicked.
      if (ImGui::Button(name.c_str()) && chosen) {
        Choose(chosen);
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  if (!animation) return;
  // Changes only the window's own sprite; the animation receives it on saving.
  SpritePicker("Animation Sprite", sprite);
  DrawKeyFrames();
  if (ImGui::Button("Save Animation")) {
    // Saving writes into the selected animation itself, so everything that holds this shared
    // object sees the change.
    animation->GetSprite() = sprite;
    animation->SetAnimationClip(AnimationClip(workingClip));
    animation->GetPlayMode() = playMode;
    assetManager->SaveAssetToFile(animation, fileName, folder);
    workingClip.ClearKeyFrames();
    animation.reset();
  }
}


}  // namespace VorrelEditor
