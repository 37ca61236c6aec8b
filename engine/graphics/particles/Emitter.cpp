#include "graphics/particles/Emitter.h"

namespace VorrelEngine {

Emitter::Emitter() : PlaceholderComponent(TypeName) {}

Emitter::~Emitter() = default;

}  // namespace VorrelEngine
