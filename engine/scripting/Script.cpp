#include "scripting/Script.h"

namespace VorrelEngine {

Script::Script(std::string name) : PlaceholderComponent(std::move(name)) {}

Script::~Script() = default;

}  // namespace VorrelEngine
