/*
 * Supplies what the UI elements share: construction with a type value, reading of the easing type,
 * and the way in and out of the UI manager's lists. The derived classes call RegisterWith and
 * UnregisterFrom when they are attached and detached.
 */
#include "ui/UIElement.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIManager.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

UIElement::UIElement(std::string name, UIElementType type) : Component(std::move(name)), uiType(type) {}

UIElement::~UIElement() = default;

void UIElement::Serialize(Json::Writer& writer) { Object::Serialize(writer); }

bool UIElement::Deserialize(Json::Reader&, Json::ReadStream&, JsonTokenHandler&) { return false; }

std::shared_ptr<Component> UIElement::Create(std::shared_ptr<GameObject>) { return std::make_shared<UIElement>(); }

std::shared_ptr<Component> UIElement::Clone() { return std::make_shared<UIElement>(name, uiType); }

Canvas UIElement::MakeCanvas() { return Canvas(); }

Button UIElement::MakeButton() { return Button(); }

Image UIElement::MakeImage() { return Image(); }

// The number goes through a local int, so a failed read leaves easing as it was.
bool UIElement::ReadEasingType(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler,
                               EasingFunctions& easing) {
  int value = easing;
  if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
  easing = static_cast<EasingFunctions>(value);
  return true;
}

// Locking the weak pointer gives null for an unowned element, where shared_from_this would throw.
void UIElement::RegisterWith(UIManager& manager) {
  if (const std::shared_ptr<UIElement> self = weak_from_this().lock()) manager.AddElement(self);
}

void UIElement::UnregisterFrom(UIManager& manager) {
  if (const std::shared_ptr<UIElement> self = weak_from_this().lock()) manager.RemoveElement(self);
}

}  // namespace VorrelEngine
