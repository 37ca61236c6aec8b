#pragma once

namespace VorrelEngine {

// Process-wide play flags. Only the scene manager writes them in the running program;
// tests set them directly. `playing` gates every broadcast and every lifecycle event.
extern bool playing;
extern bool playAfterLoad;

}  // namespace VorrelEngine
