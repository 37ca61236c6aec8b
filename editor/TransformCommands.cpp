/*
 * Undo and redo for moves, turns and scale changes on the recorded objects. A command keeps a
 * delta rather than old and new values, so undo adds the negated delta and redo adds it again,
 * each to the value the object has at that moment. Objects are looked up by id on every run.
 */
#include "TransformCommands.h"

#include "object/GameObject.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

template <typename Apply>
void ForEachTransform(const std::vector<std::uint64_t>& ids, Apply apply) {
  for (std::uint64_t id : ids) {
    const std::shared_ptr<GameObject> object = FindObject(id);
    // An id that finds no object, or an object without a transform, is passed over and the rest
    // still change.
    if (!object) continue;
    if (const std::shared_ptr<Transform> transform = object->GetTransform()) apply(*transform);
  }
}

void Translate(const std::vector<std::uint64_t>& ids, const Vector2& delta) {
  ForEachTransform(ids, [&](Transform& t) { t.SetPosition(t.GetPosition() + delta); });
}

void Rotate(const std::vector<std::uint64_t>& ids, float delta) {
  ForEachTransform(ids, [&](Transform& t) { t.SetRotation(t.GetRotation() + delta); });
}

void Scale(const std::vector<std::uint64_t>& ids, const Vector2& delta) {
  ForEachTransform(ids, [&](Transform& t) {
    if (t.GetParent()) {
      t.SetLocalScale(t.GetLocalScale() + delta);
    } else {
      t.SetScale(t.GetScale() + delta);
    }
  });
}

}  // namespace

void TranslateCommand::Undo() { Translate(objectIds, -delta); }
void TranslateCommand::Redo() { Translate(objectIds, delta); }
void RotateCommand::Undo() { Rotate(objectIds, -delta); }
void RotateCommand::Redo() { Rotate(objectIds, delta); }
void ScaleCommand::Undo() { Scale(objectIds, -delta); }
void ScaleCommand::Redo() { Scale(objectIds, delta); }

}  // namespace VorrelEditor
