#pragma once
#include <cstdint>

// Counts the OpenGL calls a drawing path makes: every GLEW entry point the engine draws with is
// routed through a counting stand-in once Install has run, and the OpenGL 1.1 calls the frame
// makes (which libGL exports directly) are taken over by this program and passed on. Nothing
// else changes: each call reaches the driver as before.
namespace GLCallCounter {

// After the GL functions are loaded; calling it again changes nothing.
void Install();
// Calls counted since the start.
std::uint64_t Calls();

}  // namespace GLCallCounter
