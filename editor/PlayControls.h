#pragma once

namespace VorrelEditor {

class EditorManager;

// The editor's play controls, shared by the toolbar and the shortcuts; they keep the editor's
// play flags in step with the scene manager through its requests.

// Empties the selection and asks for the "Save PopUp", whose answer starts play.
void AskToPlay(EditorManager& editor);
// Applies the maximise-on-play choice, remembers the tab and shows the game tab, clears the
// history and requests Play.
void StartPlaying(EditorManager& editor);
// Clears both play flags and the selection, restores the layout, clears the history, requests
// Stop and goes back to the tab shown before play.
void StopPlaying(EditorManager& editor);
// While playing: toggles the pause flag and the scene manager's pause.
void TogglePause();
// While playing and paused: one frame.
void StepPausedFrame();

}  // namespace VorrelEditor
