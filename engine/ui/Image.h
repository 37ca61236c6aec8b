#pragma once
#include "component/PlaceholderComponent.h"
#include "ui/UIElement.h"

namespace VorrelEngine {

// Stands in for the image until the UI lands: made by name, copied,
// and stored with the object keys only. It fills the game object's UI slot.
class Image : public PlaceholderComponent<Image, UIElement> {
public:
  static constexpr const char* TypeName = "Image";

  Image();
  ~Image() override;
};

}  // namespace VorrelEngine
