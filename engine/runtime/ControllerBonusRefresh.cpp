/*
 * Holds the recount flag, false until the main loop sets it.
 */
#include "runtime/ControllerBonusRefresh.h"

namespace VorrelEngine {

bool refreshControllerBonus = false;

}  // namespace VorrelEngine
