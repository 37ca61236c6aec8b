#pragma once

namespace VorrelEngine {

// What the graphics manager asks of an editor that fills its editor slot. The editor implements
// it from above; the engine never sees the editor's own classes.
class EditorHooks {
public:
  virtual ~EditorHooks() = default;

  // Draws the window's whole content in place of the composite of the cameras; the window's
  // framebuffer is bound and cleared, vertex array 0 is bound, and the swap follows.
  virtual void Render() = 0;
  // The window's new outer size: every editor window takes it as its display size and
  // recomputes its rectangle.
  virtual void LayOutWindows(int width, int height) = 0;
  // True while the editor shows its game view; a camera registered meanwhile renders only then.
  virtual bool ShowsGameView() const = 0;
  // Window pixels per world unit, which the editor's grid, zoom and gizmos scale by.
  virtual void SetViewScale(float pixelsPerUnit) = 0;
};

}  // namespace VorrelEngine
