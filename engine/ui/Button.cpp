#include "ui/Button.h"

namespace VorrelEngine {

Button::Button() : PlaceholderComponent(TypeName) {}

Button::~Button() = default;

}  // namespace VorrelEngine
