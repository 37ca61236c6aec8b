#pragma once
// The services start-up fills and shut-down clears, each holder declared beside its service
// (lower folders include the service's own header, never this one).
#include "audio/AudioManager.h"
#include "graphics/PixelsPerUnit.h"
#include "input/InputManager.h"
#include "object/GameObjectManager.h"
#include "time/FrameRateController.h"
