#include "graphics/Renderable.h"

namespace VorrelEngine {

bool RenderablesDirty = true;

Renderable::Renderable(std::string name) : Component(std::move(name)) {}

Renderable::~Renderable() = default;

void Renderable::Render() {}

}  // namespace VorrelEngine
