/*
 * Draws one row of widgets per animator clip and edits the caller's vector in place.
 * AnimationButton changes a clip's animation either by a dropped name or through its popup, both
 * taking the shared pointer from the asset manager's map.
 */
#include "AnimatorClipList.h"

#include <imgui.h>

#include <string>

#include "EditorWidgets.h"
#include "assets/AssetManager.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimatorClip.h"

namespace VorrelEditor {

using VorrelEngine::AssetManager;

namespace {

void AnimationButton(VorrelEngine::AnimatorClip& clip, const std::string& index) {
  auto& animations = AssetManager::GetAssetManager()->GetAnimations();
  const std::string shown = clip.animation ? clip.animation->name : "None";
  // Leaves out the animation's name, so the popup keeps its id when another animation is chosen.
  const std::string popup = "Animations##Animation##" + index;
  if (ImGui::Button((shown + "##Animation##" + index).c_str())) ImGui::OpenPopup(popup.c_str());
  if (ImGui::BeginDragDropTarget()) {
    std::string dropped;
    if (AcceptDroppedName("Animation", dropped)) {
      const auto entry = animations.find(dropped);
      // A dropped name that is not in the map leaves the clip as it was.
      if (entry != animations.end()) clip.animation = entry->second;
    }
    ImGui::EndDragDropTarget();
  }
  if (!ImGui::BeginPopup(popup.c_str())) return;
  if (ImGui::Button("No Animation")) {
    clip.animation.reset();
    ImGui::CloseCurrentPopup();
  }
  for (const auto& [key, animation] : animations) {
    if (ImGui::Button(key.c_str())) {
      clip.animation = animation;
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndPopup();
}

}  // namespace

void AnimatorClipList(const char*, std::vector<VorrelEngine::AnimatorClip>& clips) {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // The row number keeps the ids of equal widgets in different rows apart.
    const std::string index = std::to_string(i);
    InputTextString(("Name##" + index).c_str(), clips[i].name);
    AnimationButton(clips[i], index);
    ImGui::SameLine();
    if (ImGui::Button(("X##" + index).c_str())) {
      clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(i));
      // Erasing shifts the later clips, so neither they nor the add button are drawn until the
      // next frame.
      return;
    }
  }
  if (ImGui::Button("Add Animation")) clips.push_back({"New", VorrelEngine::Animation::CreateEmpty()});
}

}  // namespace VorrelEditor
