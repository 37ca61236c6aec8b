/*
 * Swaps shown orders between neighbouring rows in one pass, remembering the row above in previous
 * and a row waiting to move down in pending.
 */
#include "ReorderWalk.h"

#include "object/GameObject.h"

namespace VorrelEditor {

namespace {

void TradeShownOrders(VorrelEngine::GameObject& a, VorrelEngine::GameObject& b) {
  const std::uint64_t order = a.GetShownOrder();
  a.SetShownOrder(b.GetShownOrder());
  b.SetShownOrder(order);
}

}  // namespace

void ReorderWalk::Row(const std::shared_ptr<VorrelEngine::GameObject>& object, bool downPressed, bool upPressed) {
  if (pending) {
    TradeShownOrders(*object, *pending);
    pending.reset();
    return;
  }
  // The first row has no previous, so "^" does nothing there.
  if (upPressed && previous) TradeShownOrders(*object, *previous);
  previous = object;
  if (downPressed) pending = object;
}

}  // namespace VorrelEditor
