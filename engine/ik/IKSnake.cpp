#include "ik/IKSnake.h"

namespace VorrelEngine {

IKSnake::IKSnake() : PlaceholderComponent(TypeName) {}

IKSnake::~IKSnake() = default;

}  // namespace VorrelEngine
