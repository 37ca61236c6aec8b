#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the particle emitter until particles land: made by name,
// copied, and stored with the object keys only.
class Emitter : public PlaceholderComponent<Emitter> {
public:
  static constexpr const char* TypeName = "Emitter";

  Emitter();
  ~Emitter() override;
};

}  // namespace VorrelEngine
