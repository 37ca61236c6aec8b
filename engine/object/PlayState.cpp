/*
 * Defines the two process-wide play flags, both false at program start.
 */
#include "object/PlayState.h"

namespace VorrelEngine {

bool playing = false;
bool playAfterLoad = false;

}  // namespace VorrelEngine
