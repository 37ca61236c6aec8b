/*
 * Moves the editor into and out of play by setting its flags, tab, layout and history around the
 * engine's play requests; StartPlaying saves the tab that StopPlaying restores.
 */
#include "PlayControls.h"

#include "EditorCommand.h"
#include "EditorManager.h"
#include "SceneViewWindow.h"
#include "vorrelengine/SceneApi.h"

namespace VorrelEditor {

void AskToPlay(EditorManager& editor) {
  editor.SelectObject(nullptr);
  openSavePopUp = true;
}

void StartPlaying(EditorManager& editor) {
  // With false this restores the scene view and reopens what was open.
  editor.MaximiseWindow(SceneViewWindowName, maximiseOnPlay);
  // Has to be read before the next line overwrites it.
  sceneViewTabBeforePlay = sceneViewTab;
  sceneViewTab = 1;
  ClearCommandHistory();
  VorrelEngine::RequestPlay();
  editorPlaying = true;
}

void StopPlaying(EditorManager& editor) {
  editorPlaying = false;
  editorPaused = false;
  editor.SelectObject(nullptr);
  editor.MaximiseWindow(SceneViewWindowName, false);
  ClearCommandHistory();
  VorrelEngine::StopPlay();
  sceneViewTab = sceneViewTabBeforePlay;
}

void TogglePause() {
  // Outside play the flag stays untouched, so no pause is carried into the next start.
  if (!editorPlaying) return;
  editorPaused = !editorPaused;
  VorrelEngine::TogglePlayPause();
}

void StepPausedFrame() {
  if (editorPlaying && editorPaused) VorrelEngine::StepFrame();
}

}  // namespace VorrelEditor
