#pragma once
#include "EditorWindow.h"

namespace VorrelEngine {
class LayerMask;
class Tag;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Shows and edits the first selected object ("Inspector"): its name, active and static flags,
// layer, tag and comment, its prefab link, each component's panel, and a menu that adds a
// component to every selected object. A picked layer or tag reaches every selected object; the
// rest edits the first alone. With a prefab's template selected it edits the prefab's stored
// active flag and offers to save the prefab.
class InspectorWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  void Draw() override;

  // A button `label` + "##Selection" and the popup "Layer Selection", which replaces the whole
  // mask by the picked layer; true when one was picked.
  static bool DrawLayerPopup(const char* label, VorrelEngine::LayerMask& layer);
  // A button with the tag's name and the popup "Tag Selection", which replaces the tag by the
  // picked one; "Add Tag" does nothing. True when one was picked.
  static bool DrawTagPopup(VorrelEngine::Tag& tag);

private:
  void DrawObject();
  void DrawHeaderRow();
  void DrawPrefabRow();
  void DrawPrefabSave();
};

}  // namespace VorrelEditor
