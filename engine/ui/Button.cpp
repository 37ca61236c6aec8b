#include "ui/Button.h"

namespace VorrelEngine {

Button::Button() : PlaceholderComponent(TypeName) { uiType = UIElementType::Button; }

Button::~Button() = default;

}  // namespace VorrelEngine
