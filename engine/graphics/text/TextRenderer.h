#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the text renderer until text drawing lands: made by name,
// copied, and stored with the object keys only.
class TextRenderer : public PlaceholderComponent<TextRenderer> {
public:
  static constexpr const char* TypeName = "TextRenderer";

  TextRenderer();
  ~TextRenderer() override;
};

}  // namespace VorrelEngine
