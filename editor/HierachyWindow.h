#pragma once
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "HierarchyRows.h"

namespace VorrelEngine {
class GameObject;
}  // namespace VorrelEngine

namespace VorrelEditor {

class HierachyPopupWindow;

// The running scene's objects as a tree of parents and children: click, Ctrl-click and
// Shift-click select, drag and drop re-parents and drops prefabs in, the reorder column trades
// siblings' places, and a right click opens the context menu.
class HierachyWindow : public EditorWindow {
public:
  HierachyWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                 int order);
  ~HierachyWindow() override;
  void Draw() override;

  // Last frame's rows, in drawing order.
  const std::vector<std::shared_ptr<VorrelEngine::GameObject>>& GetShownObjects() const { return shownObjects; }
  // A point on the row's node, clear of its arrow, where the pointer selects it.
  ImVec2 GetRowPoint(std::size_t row) const;
  // The "Objects: " count last drawn.
  int GetShownCount() const { return shownCount; }
  const std::shared_ptr<HierachyPopupWindow>& GetPopup() const { return popup; }
  const HierarchyScroll& GetScroll() const { return scroll; }

private:
  struct RowRectangle {
    ImVec2 min;
    ImVec2 max;
  };

  void DrawReorderColumn(ImVec2 columnSize);
  void DrawTree(ImVec2 columnSize);
  void DrawNode(const std::shared_ptr<VorrelEngine::GameObject>& object);
  void Click(const std::shared_ptr<VorrelEngine::GameObject>& object, bool rightButton);
  void SelectRange();
  void ClickInEmptySpace();
  void AcceptDrop(const std::shared_ptr<VorrelEngine::GameObject>& parent);
  // A new instance of the named prefab at the editor camera's position; empty for no such prefab.
  std::shared_ptr<VorrelEngine::GameObject> DropPrefab(const char* name);

  // One bit per object id modulo 32: selected while its node was drawn, open when drawn open.
  std::uint32_t selectedBits = 0;
  std::uint32_t openBits = 0;
  std::uint32_t currentNodeId = 0;
  // The storage ImGui copies the dragged object's id from.
  std::uint64_t dragPayloadId = 0;
  std::shared_ptr<HierachyPopupWindow> popup;
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> shownObjects;
  std::vector<RowRectangle> rowRectangles;
  int shownCount = 0;
  // The anchors of a Shift range, as positions among all live objects; -1 when unset.
  int rangeStart = -1;
  int rangeEnd = -1;
  // The position of the root being drawn among all live objects.
  int nodeIndex = 0;
  HierarchyScroll scroll;
};

}  // namespace VorrelEditor
