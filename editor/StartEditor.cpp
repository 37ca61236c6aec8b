#include "StartEditor.h"

#include "EditorManager.h"
#include "graphics/GraphicsManager.h"
#include "platform/Cursor.h"
#include "runtime/ServiceHolders.h"
#include "window/Window.h"

namespace VorrelEditor {

bool StartEditor() {
  const std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
  VorrelEngine::GraphicsManager::GetGraphicsManager()->SetEditor(editor);
  editor->SetWindowLink(VorrelEngine::Window::GetWindow());
  editor->SetViewScale(VorrelEngine::PixelsPerUnit);
  // Start-up hides the cursor for the game; the editor is worked with the pointer.
  if (!Platform::IsCursorShown()) Platform::ShowCursor(true);
  const bool initialised = editor->Initialise();
  editorPlaying = true;
  sceneViewTabBeforePlay = 0;
  sceneViewTab = 1;
  return initialised;
}

}  // namespace VorrelEditor
