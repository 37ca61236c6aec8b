#pragma once
#include "component/PlaceholderComponent.h"

// Stands in for the game's wind zone until it lands: made by name,
// copied, and stored with the object keys only.
class WindZone : public VorrelEngine::PlaceholderComponent<WindZone> {
public:
  static constexpr const char* TypeName = "WindZone";

  WindZone();
  ~WindZone() override;
};
