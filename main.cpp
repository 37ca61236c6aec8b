// Kethra: the game's entry point.
#include "program/ProgramRegistration.h"
#include "runtime/Application.h"

int main() {
  Kethra::RegisterWithEngine();
  if (!VorrelEngine::StartUp()) return 1;
  VorrelEngine::MainLoop();
  VorrelEngine::ShutDown();
  return 0;
}
