#include "scripting/LuaBindManager.h"
#include "ui/Button.h"

namespace VorrelEngine {

// The base is UIElement, which has no script class, so the component members stop short of
// "Button". A button made by "new" is attached to nothing; scripts reach a game object's button
// through "GetButtonComponent".
void Button::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewEnum<ButtonState>("ButtonState", {{"Normal", ButtonState::Normal},
                                           {"Highlighted", ButtonState::Highlighted},
                                           {"Pressed", ButtonState::Pressed},
                                           {"Disabled", ButtonState::Disabled}});
  lua.NewUsertype<Button>("Button")
      .Bases<UIElement>()
      .Set("GetButtonState", &Button::GetButtonState)
      .Set("AnimateButton", &Button::AnimateButton)
      .Constructors<Button()>();
}

}  // namespace VorrelEngine
