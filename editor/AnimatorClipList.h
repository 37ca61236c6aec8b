#pragma once
#include <vector>

namespace VorrelEngine {
struct AnimatorClip;
}

namespace VorrelEditor {

// The animator's clip list: per entry i a name field "Name##i", an animation button opening
// "Animations##Animation##i" (or taking a dropped "Animation" name) and a remove button "X##i";
// then "Add Animation", which appends {"New", a new empty animation}. Removing an entry ends the
// list for the frame. The label is not shown.
void AnimatorClipList(const char* label, std::vector<VorrelEngine::AnimatorClip>& clips);

}  // namespace VorrelEditor
