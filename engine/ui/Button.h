#pragma once
#include <memory>

#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"
#include "ui/UIElement.h"
#include "vorrelengine/EasingFunctions.h"

namespace VorrelEngine {

class AudioSource;
class LuaBindManager;
class UIManager;

// What a button shows; the UI manager sets Normal, Highlighted and Pressed, nothing sets Disabled.
enum class ButtonState : int { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// One menu entry, on a direct child of a canvas object whose sprite renderer shows it. The UI
// manager moves the selection between buttons, pulses the selected one's sprite between the
// highlighted and pressed colours and marks it Pressed for one frame when the player confirms.
// It plays the navigation sound through an audio source of its own, added at "Start".
class Button : public UIElement {
public:
  static constexpr const char* TypeName = "Button";
  static constexpr float SourceVolume = 2.0f;

  Button();
  // A new button named "Button" with the stored values copied: Normal in all three states, the
  // ease not begun, no audio source and its own manager reference.
  Button(const Button& other);
  ~Button() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then the button's ten keys.
  void Serialize(Json::Writer& writer) override;
  // One key per call; a key it does not know goes to the object keys.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Registers with the UI manager and logs "Added Button".
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  // The inspector's fields, from "Interactable" to "Disabled Colour".
  MetaObject::FieldList GetFields();
  // Gives the button its audio source: a new one at volume 2, or the one its object already
  // carries, whose volume stays as stored.
  void Start() override;
  // Restarts the ease and marks the layout dirty.
  void OnEnable() override;

  ButtonState GetButtonState() const { return buttonState; }
  // The position along this button's curve at time fraction t; NONE gives (0, 0).
  Vector2 AnimateButton(Vector2 start, Vector2 end, float t) const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  bool interactable = true;
  ButtonState buttonState = ButtonState::Normal;
  ButtonState previousState = ButtonState::Normal;
  ButtonState requestedState = ButtonState::Normal;
  Vector2 buttonSize{50.0f, 10.0f};
  Colour normalColour{1.0f, 0.25f, 1.0f, 1.0f};
  Colour highlightedColour{0.75f, 0.5f, 1.0f, 1.0f};
  Colour pressedColour{0.5f, 0.75f, 1.0f, 1.0f};
  Colour disabledColour{0.25f, 1.0f, 1.0f, 1.0f};
  Vector2 startPosition;
  Vector2 endPosition;
  std::shared_ptr<AudioSource> audioSource;
  float timeTaken = 1.0f;
  float elapsedTime = 0.0f;
  EasingFunctions easingType = NONE;

private:
  std::shared_ptr<UIManager> uiManager;
};

}  // namespace VorrelEngine
