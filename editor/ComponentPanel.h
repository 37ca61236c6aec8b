#pragma once
#include <memory>
#include <string>

#include "EditorManager.h"
#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "object/GameObject.h"
#include "object/MetaObject.h"

namespace VorrelEditor {

// The frame every component's inspector panel shares, drawn inside the panel's own id scope.
enum class PanelState { Open, Closed, Removed };

// A collapsing header `label`, open by default; a right click on it opens "Component Popup##" +
// label, whose "Remove Component" removes the owner's component of this type name; then, while
// open, the check box "Enabled##123" + label over the enabled flag.
PanelState DrawComponentFrame(VorrelEngine::Component& component, const char* label);

// Pushes the component's type name as an ImGui id for the panel's lifetime, so that fields of
// two components of one object that share a label ("Sorting Order", "Colour") stay apart.
class PanelIdScope {
public:
  explicit PanelIdScope(const VorrelEngine::Component& component);
  ~PanelIdScope();
  PanelIdScope(const PanelIdScope&) = delete;
  PanelIdScope& operator=(const PanelIdScope&) = delete;
};

// True inside an ImGui window of a running frame: a DrawInspector called from elsewhere (a test,
// a script) draws nothing rather than touching a context that is not drawing.
bool PanelCanDraw();

// Every other selected object holding a component of T's type name that is a T takes each field
// changed in this draw, fields paired by position.
template <typename T, typename BuildFields>
void CopyToSelection(T& component, const VorrelEngine::MetaObject::FieldList& fields, BuildFields build) {
  const auto editor = EditorManager::GetEditorManager();
  // A copy: nothing in the walk may change the selection, but a script or a command could.
  const auto selection = editor->selection;
  for (const auto& object : selection) {
    if (!object || component.IsAttachedTo(object.get())) continue;
    auto other = std::dynamic_pointer_cast<T>(object->GetComponent(std::string(component.GetTypeName())));
    if (!other || other.get() == &component) continue;
    VorrelEngine::MetaObject::CopyChangedFields(fields, build(*other));
  }
}

// The whole panel of a component whose field list is all it shows: the frame, the list drawn in
// order, then the copy to the other selected objects. False when it removed the component.
template <typename T, typename BuildFields>
bool DrawFieldPanel(T& component, const char* label, BuildFields build) {
  if (!PanelCanDraw()) return true;
  PanelIdScope scope(component);
  switch (DrawComponentFrame(component, label)) {
    case PanelState::Removed:
      return false;
    case PanelState::Closed:
      return true;
    case PanelState::Open:
      break;
  }
  const VorrelEngine::MetaObject::FieldList fields = build(component);
  VorrelEngine::MetaObject::DrawFields(fields);
  CopyToSelection(component, fields, build);
  return true;
}

// The header label of T's panel; one per class, so the registered drawer needs no state.
template <typename T>
inline const char* panelLabel = nullptr;

// Registers T's panel with the engine's table: the frame under `label`, then T::GetFields().
template <typename T>
void RegisterFieldPanel(const char* label) {
  panelLabel<T> = label;
  VorrelEngine::ComponentInspectors::Register(T::TypeName, [](VorrelEngine::Component& component) {
    return DrawFieldPanel(static_cast<T&>(component), panelLabel<T>, [](T& c) { return c.GetFields(); });
  });
}

// The frame alone, labelled with the type name: the panel of a class without a field list yet.
bool DrawFrameOnlyPanel(VorrelEngine::Component& component);

}  // namespace VorrelEditor
