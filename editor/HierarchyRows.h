#pragma once
#include <imgui.h>

#include <memory>
#include <vector>

namespace VorrelEngine {
class GameObject;
class Transform;
}  // namespace VorrelEngine

namespace VorrelEditor {

// True when a's game object has the smaller shown order.
bool CompareShownOrder(const std::shared_ptr<VorrelEngine::Transform>& a,
                       const std::shared_ptr<VorrelEngine::Transform>& b);
// The transform's children in ascending shown order; children of equal order keep their own.
std::vector<std::shared_ptr<VorrelEngine::Transform>> SortedChildren(const VorrelEngine::Transform& transform);

// Appends the objects at positions first to last of `objects` (inclusive, held to the list)
// whose hide flags lack 0x01 and that the selection does not hold yet.
void AppendRange(std::vector<std::shared_ptr<VorrelEngine::GameObject>>& selection,
                 const std::vector<std::shared_ptr<VorrelEngine::GameObject>>& objects, int first, int last);

// The text colour of an object's row: cyan for a live prefab instance, grey for an inactive
// object or a template; false for the style's own colour.
bool RowColour(const VorrelEngine::GameObject& object, ImVec4& colour);

// The shared scroll of the hierarchy's two columns, as a fraction of their scroll range: the
// wheel moves the target, held at the ends, and the shown scroll follows it halfway per frame.
struct HierarchyScroll {
  float target = 0.0f;
  float smoothed = 0.0f;
  // Wheel notches of this frame; upwards is positive.
  void Step(float wheel);
};

}  // namespace VorrelEditor
