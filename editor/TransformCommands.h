#pragma once
#include "EditorCommand.h"
#include "math/Vector2.h"

namespace VorrelEditor {

// The gizmos move the objects first and then make one of these with the delta applied; the
// moved objects are recorded by ExecuteCommand.
class TranslateCommand : public EditorCommand {
public:
  explicit TranslateCommand(const VorrelEngine::Vector2& delta) : delta(delta) {}
  void Undo() override;
  void Redo() override;
  VorrelEngine::Vector2 delta;  // scene units
};

class RotateCommand : public EditorCommand {
public:
  explicit RotateCommand(float delta) : delta(delta) {}
  void Undo() override;
  void Redo() override;
  float delta;  // degrees
};

// A child's local scale, a root's scene scale, as the object stands when it runs.
class ScaleCommand : public EditorCommand {
public:
  explicit ScaleCommand(const VorrelEngine::Vector2& delta) : delta(delta) {}
  void Undo() override;
  void Redo() override;
  VorrelEngine::Vector2 delta;
};

}  // namespace VorrelEditor
