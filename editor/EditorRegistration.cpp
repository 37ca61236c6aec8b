/*
 * Connects the editor to the engine: sets the prefab's kept-child hook, then registers field
 * widgets and component panels.
 */
#include "EditorRegistration.h"

#include "ComponentPanels.h"
#include "EditorCommand.h"
#include "FieldWidgets.h"
#include "scene/Prefab.h"

namespace VorrelEditor {

void RegisterWithEngine() {
  VorrelEngine::Prefab::SetKeptChildHook(&RemoveDeletedObject);
  RegisterFieldWidgets();
  RegisterComponentPanels();
}

}  // namespace VorrelEditor
