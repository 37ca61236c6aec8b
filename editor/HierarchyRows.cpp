/*
 * Holds the row rules of the hierarchy that need no window: order among siblings, the objects a
 * range takes in, text colour and scrolling. The functions keep no state; only the scroll does,
 * and it must be stepped every frame so that the motion goes on after the wheel stops.
 */
#include "HierarchyRows.h"

#include <algorithm>

#include "object/GameObject.h"
#include "object/HideFlags.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

const ImVec4 PrefabRowColour(0.0f, 1.0f, 1.0f, 1.0f);
const ImVec4 InactiveRowColour(0.25f, 0.25f, 0.25f, 1.0f);
constexpr float ScrollPerNotch = 0.05f;

}  // namespace

bool CompareShownOrder(const std::shared_ptr<Transform>& a, const std::shared_ptr<Transform>& b) {
  return a->GetGameObject()->GetShownOrder() < b->GetGameObject()->GetShownOrder();
}

std::vector<std::shared_ptr<Transform>> SortedChildren(const Transform& transform) {
  std::vector<std::shared_ptr<Transform>> children = transform.GetChildren();
  // Stable, so rows of equal order do not trade places from frame to frame.
  std::stable_sort(children.begin(), children.end(), CompareShownOrder);
  return children;
}

void AppendRange(std::vector<std::shared_ptr<GameObject>>& selection,
                 const std::vector<std::shared_ptr<GameObject>>& objects, int first, int last) {
  // With four objects, -2 to 9 becomes 0 to 3. An empty list gives an end of -1, so the loop does
  // not run.
  const int end = std::min(last, static_cast<int>(objects.size()) - 1);
  for (int i = std::max(0, first); i <= end; ++i) {
    const std::shared_ptr<GameObject>& object = objects[static_cast<std::size_t>(i)];
    if ((object->GetHideFlags() & 0x01) != 0) continue;
    if (std::find(selection.begin(), selection.end(), object) == selection.end()) selection.push_back(object);
  }
}

bool RowColour(const GameObject& object, ImVec4& colour) {
  // Tested before the prefab link, so an inactive prefab instance is grey, not cyan.
  const bool live = object.GetActiveSelf() && object.GetActiveInHierarchy() && object.GetHideFlags() != PrefabTemplate;
  if (!live) {
    colour = InactiveRowColour;
    return true;
  }
  if (object.GetPrefab() || object.GetPrefabID() != 0) {
    colour = PrefabRowColour;
    return true;
  }
  return false;
}

void HierarchyScroll::Step(float wheel) {
  float delta = -ScrollPerNotch * wheel;
  if ((delta < 0.0f && target <= 0.0f) || (delta > 0.0f && target >= 1.0f)) delta = 0.0f;
  target += delta;
  smoothed += (target - smoothed) * 0.5f;
}

}  // namespace VorrelEditor
