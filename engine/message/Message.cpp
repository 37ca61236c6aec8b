/*
 * Defines the destructor out of line; under the Itanium ABI this gives the otherwise inline class
 * one home for its vtable.
 */
#include "message/Message.h"

namespace VorrelEngine {

Message::~Message() = default;

}  // namespace VorrelEngine
