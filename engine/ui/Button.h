#pragma once
#include "component/PlaceholderComponent.h"
#include "ui/UIElement.h"

namespace VorrelEngine {

// Stands in for the button until the UI lands: made by name, copied,
// and stored with the object keys only. It fills the game object's UI slot.
class Button : public PlaceholderComponent<Button, UIElement> {
public:
  static constexpr const char* TypeName = "Button";

  Button();
  ~Button() override;
};

}  // namespace VorrelEngine
