#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "EditorWindow.h"

namespace VorrelEngine {
class Animation;
class AnimationClip;
class Sprite;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Creates an animation from a sprite sheet, or edits a loaded one: its key frames (a time and a
// frame index each) and play mode, with a looping preview, written as a JSON asset.
class AnimationWindow : public EditorWindow {
public:
  AnimationWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                  int order);
  ~AnimationWindow() override;
  void Draw() override;

  enum Mode { CreateMode = 0, EditMode = 1 };

  // Edit mode with the animation in the fields, and the window opened.
  void EditAnimation(const std::shared_ptr<VorrelEngine::Animation>& animation);

  // What the window edits, for the windows that open it and for tests.
  const std::shared_ptr<VorrelEngine::Sprite>& GetSprite() const;
  const std::shared_ptr<VorrelEngine::Animation>& GetAnimation() const;
  VorrelEngine::AnimationClip& GetWorkingClip();
  int GetPlayMode() const;
  const std::string& GetFileName() const;
  const std::string& GetFolder() const;
  int GetMode() const;
  float GetPreviewTime() const;
  // The preview's frame within a sheet of `rows` x `columns`: its texture coordinates.
  static void FrameUV(std::uint64_t index, int rows, int columns, ImVec2& uv0, ImVec2& uv1);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEditor
