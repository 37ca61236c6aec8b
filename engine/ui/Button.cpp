/*
 * Holds a button's interaction, colour and animation settings, reads and writes them as JSON, and
 * ties the button to the UI manager and an audio source. Attaching registers it and detaching
 * unregisters it, Start obtains the audio source, and enabling rewinds its elapsed time. Reading
 * takes one key per call, so the caller has to loop over the object's keys.
 */
#include "ui/Button.h"

#include <string>
#include <utility>

#include "audio/AudioSource.h"
#include "object/GameObject.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

Button::Button() : UIElement(TypeName, UIElementType::Button), uiManager(UIManager::GetUIManager()) {}

// The audio source and elapsed time are not copied: the copy starts without a source, and its own
// Start looks for one on its own game object.
Button::Button(const Button& other)
    : UIElement(TypeName, other.uiType), interactable(other.interactable), buttonSize(other.buttonSize),
      normalColour(other.normalColour), highlightedColour(other.highlightedColour),
      pressedColour(other.pressedColour), disabledColour(other.disabledColour),
      startPosition(other.startPosition), endPosition(other.endPosition), timeTaken(other.timeTaken),
      easingType(other.easingType), uiManager(UIManager::GetUIManager()) {}

Button::~Button() = default;

// The keys must match those in Deserialize exactly, because a key not recognised there is handed
// to Object::Deserialize.
void Button::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Interactable");
  writer.Bool(interactable);
  Json::WriteKey(writer, "Easing Type");
  writer.Int(easingType);
  Json::WriteKey(writer, "Start Position");
  startPosition.Serialize(writer);
  Json::WriteKey(writer, "End Position");
  endPosition.Serialize(writer);
  Json::WriteKey(writer, "Time Taken");
  Json::WriteFloat(writer, timeTaken);
  Json::WriteKey(writer, "Button Size");
  buttonSize.Serialize(writer);
  // Pointers let one loop write the four colours without copying them.
  const std::pair<const char*, const Colour*> colours[] = {{"Normal Colour", &normalColour},
                                                           {"Highlighted Colour", &highlightedColour},
                                                           {"Pressed Colour", &pressedColour},
                                                           {"Disabled Colour", &disabledColour}};
  for (const auto& [key, colour] : colours) {
    Json::WriteKey(writer, key);
    colour->Serialize(writer);
  }
}

bool Button::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Interactable")) return Json::ReadAsBool(reader, stream, handler, interactable);
  if (handler.IsKey("Easing Type")) return ReadEasingType(reader, stream, handler, easingType);
  if (handler.IsKey("Time Taken")) return Json::ReadAsFloat(reader, stream, handler, timeTaken);
  // The table points at the members themselves, so a match is read straight into the button. A new
  // vector setting needs an entry here and a write in Serialize.
  const std::pair<const char*, Vector2*> vectors[] = {
      {"Start Position", &startPosition}, {"End Position", &endPosition}, {"Button Size", &buttonSize}};
  for (const auto& [key, vector] : vectors) {
    if (handler.IsKey(key)) return vector->Deserialize(reader, stream, handler);
  }
  const std::pair<const char*, Colour*> colours[] = {{"Normal Colour", &normalColour},
                                                     {"Highlighted Colour", &highlightedColour},
                                                     {"Pressed Colour", &pressedColour},
                                                     {"Disabled Colour", &disabledColour}};
  for (const auto& [key, colour] : colours) {
    if (handler.IsKey(key)) return colour->Deserialize(reader, stream, handler);
  }
  // Takes the keys that Object::Serialize wrote ahead of the button's own.
  return Object::Deserialize(reader, stream, handler);
}

void Button::OnAttach(std::shared_ptr<GameObject>) {
  RegisterWith(*uiManager);
  Debug::Log(System_Debug, "Added Button");
}

// Undoes the registration made in OnAttach, through the same manager pointer.
void Button::OnDetach(std::shared_ptr<GameObject>) { UnregisterFrom(*uiManager); }

std::shared_ptr<Component> Button::Create(std::shared_ptr<GameObject>) { return std::make_shared<Button>(); }

std::shared_ptr<Component> Button::Clone() { return std::make_shared<Button>(*this); }

void Button::Start() {
  // A source already held is kept, so calling Start again adds nothing.
  if (audioSource || !gameObject) return;
  // The cast gives null when nothing was added, which leads to the lookup below.
  audioSource = std::dynamic_pointer_cast<AudioSource>(gameObject->AddComponent(std::string(AudioSource::TypeName)));
  if (audioSource) {
    audioSource->volume = SourceVolume;
    return;
  }
  // The object carries a source already (the add was refused): play through that one, at the
  // volume its owner gave it.
  audioSource = gameObject->GetComponent<AudioSource>();
}

void Button::OnEnable() {
  // The flag is static, so it is raised for the UI as a whole and not for this button alone.
  UIManager::layoutDirty = true;
  // Time gathered before a disable does not carry over into the next enable.
  elapsedTime = 0.0f;
}

// Only evaluates the curve: the end points come from the caller, not from startPosition and
// endPosition, and the button itself is not moved.
Vector2 Button::AnimateButton(Vector2 start, Vector2 end, float t) const {
  return EvaluateEasing(easingType, start, end, t);
}

}  // namespace VorrelEngine
