// Kethra: the game's entry point.
#include "runtime/Application.h"

int main() {
  if (!VorrelEngine::StartUp()) return 1;
  VorrelEngine::MainLoop();
  VorrelEngine::ShutDown();
  return 0;
}
