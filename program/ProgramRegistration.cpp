/*
 * Hands the engine and editor the game's prototypes, panels and zone outline; main calls it before
 * StartUp.
 */
#include "program/ProgramRegistration.h"

#include "EditorRegistration.h"
#include "ZoneOutlines.h"
#include "component/ComponentManager.h"
#include "game/GameComponents.h"
#include "game/WindZone.h"
#include "program/GamePanels.h"

namespace Kethra {

void RegisterWithEngine() {
  VorrelEngine::ComponentManager::SetGamePrototypeMaker(&MakeGameComponentPrototypes);
  VorrelEditor::RegisterWithEngine();
  RegisterGamePanels();
  // The static_cast relies on the callback receiving only WindZone components, the type it is
  // registered under.
  VorrelEditor::RegisterZoneOutline(WindZone::TypeName,
                                    [](const VorrelEngine::Component& zone) { return static_cast<const WindZone&>(zone).size; });
}

}  // namespace Kethra
