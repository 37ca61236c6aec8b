#include "AnimationWindow.h"

#include <imgui.h>

#include <utility>

#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimationClip.h"
#include "time/FrameRateController.h"

namespace VorrelEditor {

using namespace VorrelEngine;

struct AnimationWindow::Impl {
  std::shared_ptr<AssetManager> assetManager = AssetManager::GetAssetManager();
  std::shared_ptr<FrameRateController> frameClock = FrameRateController::GetFrameRateController();
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Animation> animation;
  AnimationClip workingClip;
  int playMode = 0;
  std::string fileName;
  std::string folder;
  int mode = CreateMode;
  float previewTime = 0.0f;

  void Choose(const std::shared_ptr<Animation>& chosen) {
    animation = chosen;
    fileName = chosen->name.substr(0, chosen->name.find(".json"));
    folder = chosen->path;
    sprite = chosen->GetSprite();
    workingClip.CopyKeyFrames(chosen->GetClip());
    playMode = chosen->GetPlayMode();
    previewTime = 0.0f;
  }
};

AnimationWindow::AnimationWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                 float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      impl(std::make_unique<Impl>()) {}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::EditAnimation(const std::shared_ptr<Animation>& animation) {
  impl->mode = EditMode;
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

void AnimationWindow::FrameUV(std::uint64_t index, int rows, int columns, ImVec2& uv0, ImVec2& uv1) {
  const auto nc = static_cast<std::uint64_t>(columns);
  const float column = static_cast<float>(index % nc);
  const float row = static_cast<float>(index / nc);
  const auto fc = static_cast<float>(columns);
  const auto fr = static_cast<float>(rows);
  uv0 = ImVec2(column / fc, row / fr);
  uv1 = ImVec2((column + 1.0f) / fc, (row + 1.0f) / fr);
}

void AnimationWindow::Draw() {}

}  // namespace VorrelEditor
