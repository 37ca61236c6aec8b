/*
 * Pairs each game component's type name with a default-constructed instance, which the component
 * manager takes as its prototype.
 */
#include "game/GameComponents.h"

#include <memory>

#include "game/ParallaxBackground.h"
#include "game/WindZone.h"

namespace Kethra {

std::vector<VorrelEngine::ComponentManager::Prototype> MakeGameComponentPrototypes() {
  return {{::ParallaxBackground::TypeName, std::make_shared<::ParallaxBackground>()},
          {::WindZone::TypeName, std::make_shared<::WindZone>()}};
}

}  // namespace Kethra
