// VorrelEditor: the game's start-up with the editor started over it.
#include "StartEditor.h"
#include "program/ProgramRegistration.h"
#include "runtime/Application.h"

int main() {
  Kethra::RegisterWithEngine();
  if (!VorrelEngine::StartUp()) return 1;
  VorrelEditor::StartEditor();
  VorrelEngine::MainLoop();
  VorrelEngine::ShutDown();
  return 0;
}
