#include "dialogue/Dialogue.h"

namespace VorrelEngine {

Dialogue::Dialogue() : PlaceholderComponent(TypeName) {}

Dialogue::~Dialogue() = default;

}  // namespace VorrelEngine
