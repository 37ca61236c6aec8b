// VorrelEditor: the game's start-up with the editor started over it.
#include "StartEditor.h"
#include "runtime/Application.h"

int main() {
  if (!VorrelEngine::StartUp()) return 1;
  VorrelEditor::StartEditor();
  VorrelEngine::MainLoop();
  VorrelEngine::ShutDown();
  return 0;
}
