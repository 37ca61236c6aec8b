#include "program/ProgramRegistration.h"

#include "EditorRegistration.h"
#include "ZoneOutlines.h"
#include "component/ComponentManager.h"
#include "game/GameComponents.h"
#include "game/WindZone.h"

namespace Kethra {

void RegisterWithEngine() {
  VorrelEngine::ComponentManager::SetGamePrototypeMaker(&MakeGameComponentPrototypes);
  VorrelEditor::RegisterWithEngine();
  VorrelEditor::RegisterZoneOutline(WindZone::TypeName,
                                    [](const VorrelEngine::Component& zone) { return static_cast<const WindZone&>(zone).size; });
}

}  // namespace Kethra
