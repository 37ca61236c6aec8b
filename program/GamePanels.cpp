#include "program/GamePanels.h"

#include "ComponentPanel.h"
#include "game/ParallaxBackground.h"
#include "game/WindZone.h"

namespace Kethra {

void RegisterGamePanels() {
  VorrelEditor::RegisterFieldPanel<::WindZone>("WindZone");
  // Its scripts are not shown.
  VorrelEditor::RegisterFieldPanel<::ParallaxBackground>("Parallax Background");
}

}  // namespace Kethra
