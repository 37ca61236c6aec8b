/*
 * Draws the hierarchy in two child columns and turns mouse input on its rows into selection,
 * re-parenting and new prefab instances. Each frame the reorder column comes first and uses the
 * rows recorded by the previous frame; the tree column then clears and rebuilds that record while
 * it walks the roots and recurses into open nodes. Clicks change the manager's selection, while a
 * Shift range is only noted during the walk and applied after it. Both columns read one scroll
 * fraction, which is stepped after their rows are drawn.
 */
#include "HierachyWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "EditorCommand.h"
#include "EditorManager.h"
#include "HierachyPopupWindow.h"
#include "ReorderWalk.h"
#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "object/GameObject.h"
#include "object/HideFlags.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

const char* const PopupName = "Hierachy Popup";
const char* const ObjectPayload = "GameObject";
const char* const PrefabPayload = "Prefab";
constexpr int NotShown = 0x01;
constexpr float ReorderButtonSide = 14.0f;
constexpr ImGuiWindowFlags WindowFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoBringToFrontOnFocus;
// The wheel drives the columns' shared scroll; ImGui's own would move one column alone.
constexpr ImGuiWindowFlags ColumnFlags = ImGuiWindowFlags_NoScrollWithMouse;

bool Shown(const GameObject& object) { return (object.GetHideFlags() & NotShown) == 0; }

bool Contains(const ObjectList& list, const std::shared_ptr<GameObject>& object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// Empty for a root and also for an object without a transform, so the tree draws both at its top
// level.
std::shared_ptr<Transform> ParentOf(const GameObject& object) {
  const std::shared_ptr<Transform> transform = object.GetTransform();
  return transform ? transform->GetParent() : nullptr;
}

// The object an accepted "GameObject" payload names, or empty.
std::shared_ptr<GameObject> DraggedObject(const ImGuiPayload& payload) {
  std::uint64_t id = 0;
  // The size must be exactly the eight bytes of the id that DrawNode puts in; copying them out
  // makes no demand on the alignment of ImGui's buffer.
  if (payload.DataSize != static_cast<int>(sizeof id)) return nullptr;
  std::memcpy(&id, payload.Data, sizeof id);
  return FindObject(id);
}

// A "Prefab" payload's name, read no further than its block even without a terminator.
std::string PrefabName(const ImGuiPayload& payload) {
  const char* data = static_cast<const char*>(payload.Data);
  const std::size_t size = payload.DataSize > 0 ? static_cast<std::size_t>(payload.DataSize) : 0;
  return std::string(data, strnlen(data, size));
}

void Reparent(const std::shared_ptr<GameObject>& object, const std::shared_ptr<Transform>& parent) {
  if (object && object->GetTransform()) object->GetTransform()->SetParent(parent, true);
}

}  // namespace

HierachyWindow::HierachyWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                               float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      popup(std::make_shared<HierachyPopupWindow>()) {}

HierachyWindow::~HierachyWindow() = default;

// Reads the rectangles of the last drawn frame; an index past them gives (-1, -1). A node from
// (10, 20) to (110, 40) gives (106, 30).
ImVec2 HierachyWindow::GetRowPoint(std::size_t row) const {
  if (row >= rowRectangles.size()) return ImVec2(-1.0f, -1.0f);
  const RowRectangle& rectangle = rowRectangles[row];
  // The node's right end is past its label, clear of the arrow that opens it.
  return ImVec2(rectangle.max.x - 4.0f, (rectangle.min.y + rectangle.max.y) / 2.0f);
}

void HierachyWindow::Draw() {
  if (!layout.open) return;
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always);
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  const std::shared_ptr<Scene> scene = SceneManager::GetSceneManager()->GetCurrentScene();
  // ImGui identifies a window by its title, so another scene name makes another window; forcing
  // position and size every frame puts it in the same place.
  const std::string title = "Hierarchy - " + (scene ? scene->name : std::string());
  ImGui::Begin(title.c_str(), nullptr, WindowFlags);
  const ObjectList& objects = manager->allObjects;
  // Counts objects under closed nodes too, so it can exceed the number of rows. The list must hold
  // no null object.
  shownCount = static_cast<int>(
      std::count_if(objects.begin(), objects.end(), [](const auto& object) { return Shown(*object); }));
  ImGui::Text("Objects: %d", shownCount);
  const ImVec2 windowSize = ImGui::GetWindowSize();
  // The first column moves the cursor below itself, so its top is kept to place the tree beside
  // it. In a window 1000 wide the tree runs from 210 to 950.
  const float columnsTop = ImGui::GetCursorPosY();
  DrawReorderColumn(ImVec2(0.18f * windowSize.x, 0.92f * windowSize.y));
  ImGui::SetCursorPos(ImVec2(0.21f * windowSize.x, columnsTop));
  DrawTree(ImVec2(0.74f * windowSize.x, 0.92f * windowSize.y));
  ImGui::End();
}

void HierachyWindow::DrawReorderColumn(ImVec2 columnSize) {
  ImGui::BeginChild("Hierarchy Reorder", columnSize, true, ColumnFlags);
  // Each column applies the shared fraction to its own range: 0.5 of a range of 400 pixels scrolls
  // to 200.
  ImGui::SetScrollY(scroll.smoothed * ImGui::GetScrollMaxY());
  ReorderWalk walk;
  char label[32];
  for (std::size_t i = 0; i < shownObjects.size(); ++i) {
    if (!walk.ShowsButtons()) {
      walk.Row(shownObjects[i], false, false);
      continue;
    }
    std::snprintf(label, sizeof label, "V##%zu", i);
    const bool down = ImGui::Button(label, ImVec2(ReorderButtonSide, ReorderButtonSide));
    ImGui::SameLine();
    std::snprintf(label, sizeof label, "^##%zu", i);
    const bool up = ImGui::Button(label, ImVec2(ReorderButtonSide, ReorderButtonSide));
    walk.Row(shownObjects[i], down, up);
  }
  ImGui::EndChild();
}

// The popup is opened and drawn inside the tree column, so both use the column's id scope.
void HierachyWindow::DrawTree(ImVec2 columnSize) {
  ImGui::BeginChild("Objects Hierarchy", columnSize, true, ColumnFlags);
  ImGui::SetScrollY(scroll.smoothed * ImGui::GetScrollMaxY());
  // Before the rows: every target that takes part sets the payload's delivery flag, and a row's
  // delivery overwritten by the window's would be delivered again in the next frame.
  const ImRect whole(layout.position, ImVec2(layout.position.x + layout.size.x, layout.position.y + layout.size.y));
  if (ImGui::BeginDragDropTargetCustom(whole, ImGui::GetID("Hierachy"))) {
    AcceptDrop(nullptr);
    ImGui::EndDragDropTarget();
  }
  shownObjects.clear();
  rowRectangles.clear();
  nodeIndex = 0;
  // The frame's snapshot: objects made during the walk show from the next frame.
  for (const std::shared_ptr<GameObject>& object : manager->allObjects) {
    // Only roots start here; DrawNode reaches their descendants, so a hidden object also hides its
    // subtree. The index counts hidden objects and children as well, to match the positions
    // AppendRange uses.
    if (!ParentOf(*object) && Shown(*object)) DrawNode(object);
    ++nodeIndex;
  }
  SelectRange();
  if (ImGui::IsWindowHovered()) {
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImGui::IsAnyItemHovered()) {
      ClickInEmptySpace();
    } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
      // A right click on a row has already selected it in this frame's walk, so the menu acts on
      // that object. The position is set before the popup's Draw, which shows it in this same
      // frame.
      popup->layout.position = ImGui::GetMousePos();
      ImGui::OpenPopup(PopupName);
    }
  }
  popup->Draw();
  scroll.Step(ImGui::GetIO().MouseWheel);
  ImGui::EndChild();
}

void HierachyWindow::DrawNode(const std::shared_ptr<GameObject>& object) {
  if (!Shown(*object)) return;
  const std::uint64_t id = object->GetObjectID();
  currentNodeId = static_cast<std::uint32_t>(id);
  shownObjects.push_back(object);
  // Ids 3 and 35 both map to bit 3. The selected bit is rewritten from the selection just before
  // it is read below, so sharing it does not affect this row's highlight.
  const std::uint32_t bit = 1u << (currentNodeId % 32);
  if (Contains(manager->selection, object)) {
    selectedBits |= bit;
  } else {
    selectedBits &= ~bit;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.75f * ImGui::GetFontSize());

  const std::shared_ptr<Transform> transform = object->GetTransform();
  const std::vector<std::shared_ptr<Transform>> children =
      transform ? SortedChildren(*transform) : std::vector<std::shared_ptr<Transform>>();
  const ImGuiTreeNodeFlags selected = (selectedBits & bit) ? ImGuiTreeNodeFlags_Selected : 0;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick | selected;
  if (children.empty()) {
    // A leaf pushes nothing on the tree stack, which is why TreePop below is called only for nodes
    // with children.
    flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoAutoOpenOnLog | ImGuiTreeNodeFlags_NoTreePushOnOpen;
  } else {
    const bool childSelected = std::any_of(children.begin(), children.end(), [this](const auto& child) {
      return Contains(manager->selection, child->GetGameObject());
    });
    // Only direct children count. The node is opened again every frame while one of them is
    // selected, even if the user closes it.
    if (childSelected) ImGui::SetNextItemOpen(true);
    if (openBits & bit) ImGui::SetNextItemOpen(true);
  }

  ImVec4 colour;
  const bool coloured = RowColour(*object, colour);
  if (coloured) ImGui::PushStyleColor(ImGuiCol_Text, colour);
  // The object id keeps rows of equal name apart, and "%s" keeps percent signs in a name from
  // being read as a format.
  const bool open =
      ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)), flags, "%s", object->GetName().c_str());
  if (coloured) ImGui::PopStyleColor();
  // Must be read while the node is still the last item. The index of each rectangle matches that
  // of its object in shownObjects.
  rowRectangles.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});

  bool clicked = false;
  bool rightButton = false;
  if (ImGui::IsItemHovered()) {
    // The left button counts at the release, so pressing a row to start a drag does not by itself
    // select it.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
      clicked = true;
    } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
      // At the press: the popup opens under the pointer then, and the release never reaches the row.
      clicked = rightButton = true;
    }
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) manager->SetFollowTarget(object);
  }
  if (ImGui::BeginDragDropSource()) {
    dragPayloadId = id;
    ImGui::SetDragDropPayload(ObjectPayload, &dragPayloadId, sizeof dragPayloadId);
    ImGui::TextUnformatted(object->GetName().c_str());
    ImGui::EndDragDropSource();
  }
  if (ImGui::BeginDragDropTarget()) {
    AcceptDrop(object);
    ImGui::EndDragDropTarget();
  }

  if (!children.empty()) {
    if (open) {
      openBits |= bit;
      for (const std::shared_ptr<Transform>& child : children) {
        if (const std::shared_ptr<GameObject> childObject = child->GetGameObject()) DrawNode(childObject);
      }
      ImGui::TreePop();
    } else {
      openBits &= ~bit;
    }
  }
  if (clicked) Click(object, rightButton);
  ImGui::PopStyleVar();
}

// Ctrl toggles the object, Shift marks the end of a range, and anything else, including a right
// click with a modifier held, selects this object. The selected bits changed here are provisional,
// as the next draw sets them from the selection. A click on the root at position 2 sets the start
// and a Shift-click on the root at 5 sets the end; SelectRange then takes 2 to 5.
void HierachyWindow::Click(const std::shared_ptr<GameObject>& object, bool rightButton) {
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(object->GetObjectID()) % 32);
  const ImGuiIO& io = ImGui::GetIO();
  if (io.KeyCtrl && !rightButton) {
    selectedBits ^= bit;
    ObjectList& selection = manager->selection;
    const auto found = std::find(selection.begin(), selection.end(), object);
    if (found != selection.end()) {
      selection.erase(found);
    } else {
      selection.push_back(object);
    }
  } else if (io.KeyShift && !rightButton) {
    // Without a first anchor the Shift-click becomes it (below); an end alone would never pair
    // up again and would block every later range.
    if (rangeStart != -1) rangeEnd = nodeIndex;
  } else {
    selectedBits = bit;
    manager->SelectObject(object);
  }
  if (rangeEnd == -1) rangeStart = nodeIndex;
}

void HierachyWindow::SelectRange() {
  if (rangeStart == -1 || rangeEnd == -1) return;
  // Equal anchors leave the selection as it is. Both are cleared afterwards, so the next
  // Shift-click sets a new start instead of extending this range.
  if (rangeStart != rangeEnd) {
    manager->SelectObject(nullptr);
    AppendRange(manager->selection, manager->allObjects, std::min(rangeStart, rangeEnd), std::max(rangeStart, rangeEnd));
  }
  rangeStart = rangeEnd = -1;
}

void HierachyWindow::ClickInEmptySpace() {
  manager->SelectObject(nullptr);
  rangeStart = rangeEnd = -1;
}

// Must be called between the begin and end of a drop target. A payload has one type, so at most
// one branch runs; an empty parent stands for the window's background.
void HierachyWindow::AcceptDrop(const std::shared_ptr<GameObject>& parent) {
  const std::shared_ptr<Transform> parentTransform = parent ? parent->GetTransform() : nullptr;
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(ObjectPayload)) {
    Reparent(DraggedObject(*payload), parentTransform);
  }
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(PrefabPayload)) {
    const std::shared_ptr<GameObject> instance = DropPrefab(PrefabName(*payload).c_str());
    if (parent) Reparent(instance, parentTransform);
  }
}

// Without an editor camera that has a transform, the instance keeps the position it was created
// with; an instance without a transform is returned unplaced.
std::shared_ptr<GameObject> HierachyWindow::DropPrefab(const char* name) {
  const std::shared_ptr<Prefab> prefab = AssetManager::GetAssetManager()->GetPrefab(name);
  if (!prefab) return nullptr;
  const std::shared_ptr<GameObject> instance = prefab->CreateGameObject();
  if (!instance || !instance->GetTransform()) return instance;
  const std::shared_ptr<GameObject> camera = manager->editorCamera ? manager->editorCamera->GetGameObject() : nullptr;
  if (camera && camera->GetTransform()) instance->GetTransform()->SetPosition(camera->GetTransform()->GetPosition());
  return instance;
}

}  // namespace VorrelEditor
