#include "graphics/text/TextRenderer.h"

namespace VorrelEngine {

TextRenderer::TextRenderer() : PlaceholderComponent(TypeName) {}

TextRenderer::~TextRenderer() = default;

}  // namespace VorrelEngine
