/*
 * Keeps one pending quit flag, so several requests before a take count as one.
 */
#include "runtime/QuitRequest.h"

namespace VorrelEngine {
namespace {

bool quitRequested = false;

}  // namespace

void RequestQuit() { quitRequested = true; }

bool TakeQuitRequest() {
  bool requested = quitRequested;
  quitRequested = false;
  return requested;
}

}  // namespace VorrelEngine
