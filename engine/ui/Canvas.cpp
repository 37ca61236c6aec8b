#include "ui/Canvas.h"

namespace VorrelEngine {

Canvas::Canvas() : PlaceholderComponent(TypeName) {}

Canvas::~Canvas() = default;

}  // namespace VorrelEngine
