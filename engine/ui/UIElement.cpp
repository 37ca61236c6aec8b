#include "ui/UIElement.h"

namespace VorrelEngine {

UIElement::UIElement(std::string name) : Component(std::move(name)) {}

UIElement::~UIElement() = default;

void UIElement::Serialize(Json::Writer& writer) { Object::Serialize(writer); }

bool UIElement::Deserialize(Json::Reader&, Json::ReadStream&, JsonTokenHandler&) { return false; }

std::shared_ptr<Component> UIElement::Create(std::shared_ptr<GameObject>) { return std::make_shared<UIElement>(); }

std::shared_ptr<Component> UIElement::Clone() { return std::make_shared<UIElement>(name); }

}  // namespace VorrelEngine
