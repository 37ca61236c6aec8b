#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the dialogue until dialogue lands: made by name,
// copied, and stored with the object keys only.
class Dialogue : public PlaceholderComponent<Dialogue> {
public:
  static constexpr const char* TypeName = "Dialogue";

  Dialogue();
  ~Dialogue() override;
};

}  // namespace VorrelEngine
