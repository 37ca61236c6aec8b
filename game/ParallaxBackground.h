#pragma once
#include "component/PlaceholderComponent.h"
#include "scripting/Script.h"

// Stands in for the game's parallax background until it lands: made by name,
// copied, and stored with the object keys only.
class ParallaxBackground : public VorrelEngine::PlaceholderComponent<ParallaxBackground, VorrelEngine::Script> {
public:
  static constexpr const char* TypeName = "ParallaxBackground";

  ParallaxBackground();
  ~ParallaxBackground() override;
};
