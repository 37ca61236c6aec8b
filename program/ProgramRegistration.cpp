#include "program/ProgramRegistration.h"

#include "EditorRegistration.h"
#include "component/ComponentManager.h"
#include "game/GameComponents.h"

namespace Kethra {

void RegisterWithEngine() {
  VorrelEngine::ComponentManager::SetGamePrototypeMaker(&MakeGameComponentPrototypes);
  VorrelEditor::RegisterWithEngine();
}

}  // namespace Kethra
