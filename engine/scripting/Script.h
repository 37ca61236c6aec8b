#pragma once
#include <string>

#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the script component until scripts run on game objects: made by name,
// copied, and stored with the object keys only.
class Script : public PlaceholderComponent<Script> {
public:
  static constexpr const char* TypeName = "Script";

  // Classes built on the script component pass their own type name.
  explicit Script(std::string name = TypeName);
  ~Script() override;
};

}  // namespace VorrelEngine
