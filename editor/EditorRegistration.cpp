#include "EditorRegistration.h"

#include "EditorCommand.h"
#include "scene/Prefab.h"

namespace VorrelEditor {

void RegisterWithEngine() { VorrelEngine::Prefab::SetKeptChildHook(&RemoveDeletedObject); }

}  // namespace VorrelEditor
