#include "program/ProgramRegistration.h"

#include "EditorRegistration.h"
#include "component/ComponentManager.h"
#include "game/GameComponents.h"
#include "program/GamePanels.h"

namespace Kethra {

void RegisterWithEngine() {
  VorrelEngine::ComponentManager::SetGamePrototypeMaker(&MakeGameComponentPrototypes);
  VorrelEditor::RegisterWithEngine();
  RegisterGamePanels();
}

}  // namespace Kethra
