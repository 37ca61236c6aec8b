#pragma once

namespace VorrelEngine {

// Window pixels per world unit, which cameras size their view by; start-up sets it to 256.
extern float PixelsPerUnit;

}  // namespace VorrelEngine
