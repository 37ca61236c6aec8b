#include "graphics/SpriteRenderer.h"

namespace VorrelEngine {

SpriteRenderer::SpriteRenderer() : PlaceholderComponent(TypeName) {}

SpriteRenderer::~SpriteRenderer() = default;

}  // namespace VorrelEngine
