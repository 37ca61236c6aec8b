#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the sprite renderer until sprite drawing lands: made by name,
// copied, and stored with the object keys only.
class SpriteRenderer : public PlaceholderComponent<SpriteRenderer> {
public:
  static constexpr const char* TypeName = "SpriteRenderer";

  SpriteRenderer();
  ~SpriteRenderer() override;
};

}  // namespace VorrelEngine
