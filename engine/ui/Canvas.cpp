/*
 * Holds the stored settings of a menu's root and keeps the UI manager informed about it. Attaching
 * registers the canvas and detaching removes it; in between, the manager advances elapsedTime and
 * calls Animate to place the object, while the code here resets that time on enable. Enabling and
 * disabling also raise the layoutDirty flag shared through UIManager, which the manager's next
 * playing update answers by rebuilding its navigable buttons.
 */
#include "ui/Canvas.h"

#include "ui/UIManager.h"
#include "utilities/JsonTokenHandler.h"
#include "window/Window.h"

namespace VorrelEngine {

Canvas::Canvas()
    : UIElement(TypeName, UIElementType::Canvas), uiManager(UIManager::GetUIManager()), window(Window::GetWindow()) {
  // This is a starting value: a stored "Canvas Size" replaces it on load, and a copied canvas
  // takes the other's size without asking the window.
  canvasSize = Vector2(static_cast<float>(window->GetWidth()), static_cast<float>(window->GetHeight()));
}

// A member missing from this list falls back to its default in the copy, as elapsedTime and
// uiChildren do, so a new stored field must be added here as well as to the JSON methods.
Canvas::Canvas(const Canvas& other)
    : UIElement(TypeName, other.uiType), isActive(other.isActive), easingType(other.easingType),
      canvasSize(other.canvasSize), scaleFactor(other.scaleFactor), paddingTop(other.paddingTop),
      paddingBottom(other.paddingBottom), paddingLeft(other.paddingLeft), paddingRight(other.paddingRight),
      spacing(other.spacing), verticalLayout(other.verticalLayout), horizontalLayout(other.horizontalLayout),
      startPosition(other.startPosition), endPosition(other.endPosition), timeTaken(other.timeTaken),
      uiManager(UIManager::GetUIManager()), window(Window::GetWindow()) {}

Canvas::~Canvas() = default;

void Canvas::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Is Active");
  writer.Bool(isActive);
  Json::WriteKey(writer, "Easing Type");
  writer.Int(easingType);
  Json::WriteKey(writer, "Start Position");
  startPosition.Serialize(writer);
  Json::WriteKey(writer, "End Position");
  endPosition.Serialize(writer);
  Json::WriteKey(writer, "Time Taken");
  Json::WriteFloat(writer, timeTaken);
  Json::WriteKey(writer, "Canvas Size");
  canvasSize.Serialize(writer);
  Json::WriteKey(writer, "Scale Factor");
  scaleFactor.Serialize(writer);
  // These key strings must match the table in Deserialize, which finds each value by its name.
  const std::pair<const char*, float> spaces[] = {{"Padding Top", paddingTop},
                                                  {"Padding Bottom", paddingBottom},
                                                  {"Padding Left", paddingLeft},
                                                  {"Padding Right", paddingRight},
                                                  {"Spacing", spacing}};
  for (const auto& [key, value] : spaces) {
    Json::WriteKey(writer, key);
    Json::WriteFloat(writer, value);
  }
  Json::WriteKey(writer, "Vertical Layout");
  writer.Bool(verticalLayout);
  Json::WriteKey(writer, "Horizontal Layout");
  writer.Bool(horizontalLayout);
}

// A token that is not a key is refused before anything is read.
bool Canvas::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Is Active")) return Json::ReadAsBool(reader, stream, handler, isActive);
  if (handler.IsKey("Vertical Layout")) return Json::ReadAsBool(reader, stream, handler, verticalLayout);
  if (handler.IsKey("Horizontal Layout")) return Json::ReadAsBool(reader, stream, handler, horizontalLayout);
  if (handler.IsKey("Easing Type")) return ReadEasingType(reader, stream, handler, easingType);
  if (handler.IsKey("Start Position")) return startPosition.Deserialize(reader, stream, handler);
  if (handler.IsKey("End Position")) return endPosition.Deserialize(reader, stream, handler);
  if (handler.IsKey("Canvas Size")) return canvasSize.Deserialize(reader, stream, handler);
  if (handler.IsKey("Scale Factor")) return scaleFactor.Deserialize(reader, stream, handler);
  // The table holds addresses so that the loop can fill the matching member: "Spacing" hands
  // ReadAsFloat the spacing field itself.
  const std::pair<const char*, float*> floats[] = {{"Time Taken", &timeTaken},       {"Padding Top", &paddingTop},
                                                   {"Padding Bottom", &paddingBottom}, {"Padding Left", &paddingLeft},
                                                   {"Padding Right", &paddingRight},   {"Spacing", &spacing}};
  for (const auto& [key, field] : floats) {
    if (handler.IsKey(key)) return Json::ReadAsFloat(reader, stream, handler, *field);
  }
  return Object::Deserialize(reader, stream, handler);
}

// The manager appends without looking for duplicates and a detach removes one entry, so attach and
// detach must come in pairs.
void Canvas::OnAttach(std::shared_ptr<GameObject>) { RegisterWith(*uiManager); }

void Canvas::OnDetach(std::shared_ptr<GameObject>) { UnregisterFrom(*uiManager); }

std::shared_ptr<Component> Canvas::Create(std::shared_ptr<GameObject>) { return std::make_shared<Canvas>(); }

std::shared_ptr<Component> Canvas::Clone() { return std::make_shared<Canvas>(*this); }

// With timeTaken at 1 and a first delta of 0.02, the ease starts again at t = 0.02.
void Canvas::OnEnable() {
  UIManager::layoutDirty = true;
  elapsedTime = 0.0f;
}

void Canvas::OnDisable() { UIManager::layoutDirty = true; }

Vector2 Canvas::Animate(Vector2 start, Vector2 end, float t) const { return EvaluateEasing(easingType, start, end, t); }

}  // namespace VorrelEngine
