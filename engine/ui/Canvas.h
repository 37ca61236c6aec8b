#pragma once
#include "component/PlaceholderComponent.h"
#include "ui/UIElement.h"

namespace VorrelEngine {

// Stands in for the canvas until the UI lands: made by name, copied,
// and stored with the object keys only. It fills the game object's UI slot.
class Canvas : public PlaceholderComponent<Canvas, UIElement> {
public:
  static constexpr const char* TypeName = "Canvas";

  Canvas();
  ~Canvas() override;
};

}  // namespace VorrelEngine
