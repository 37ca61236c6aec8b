#include "ui/Image.h"

namespace VorrelEngine {

Image::Image() : PlaceholderComponent(TypeName) {}

Image::~Image() = default;

}  // namespace VorrelEngine
