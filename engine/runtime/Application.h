#pragma once
#include <functional>

namespace VorrelEngine {

// The program runs these three in turn.

// Opens the log files and the window, then creates every service in its fixed order. False
// when the window cannot be made: the logs are closed again and the program should exit with
// a failure code.
bool StartUp();
// Runs frames until quit is requested or an exception escapes a frame; the latter prints
// "caught crash" and returns normally so shut-down still runs.
void MainLoop();
// Takes the services down in their fixed order and closes the log files.
void ShutDown();

// For tests: a step each frame runs after its engine work and before its message pump, where
// injected input is taken. Whatever it throws escapes the frame like any engine error. Empty
// clears it.
void SetFrameTestStep(std::function<void()> step);

}  // namespace VorrelEngine
