#pragma once
#include <memory>

namespace VorrelEngine {
class GameObject;
}

namespace VorrelEditor {

// One frame's walk down the hierarchy's reorder column, a row at a time. "^" trades shown
// orders with the row above; "V" marks the row, and the next row, drawn without buttons, trades
// with it. Roots stay in id order, so only two siblings visibly change places.
class ReorderWalk {
public:
  // False for the row after a "V": it shows no buttons and takes part in the pending trade.
  bool ShowsButtons() const { return !pending; }
  // The next row, with what its buttons did (both false for a row without buttons).
  void Row(const std::shared_ptr<VorrelEngine::GameObject>& object, bool downPressed, bool upPressed);

private:
  std::shared_ptr<VorrelEngine::GameObject> previous;
  std::shared_ptr<VorrelEngine::GameObject> pending;
};

}  // namespace VorrelEditor
