#pragma once
#include <memory>
#include <string>

#include "component/Component.h"
#include "component/ComponentInspectors.h"

namespace VorrelEngine {

// The body shared by component classes whose behaviour has not landed yet, so that scenes and
// prefabs naming them still load and save: the class's type name, a default instance made by
// name, a copy keeping what the object keys store, and the object keys as its only storage.
template <typename Derived, typename Base = Component>
class PlaceholderComponent : public Base {
public:
  explicit PlaceholderComponent(std::string name) : Base(std::move(name)) {}

  const char* GetTypeName() const override { return Derived::TypeName; }
  void Serialize(Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject>) override { return std::make_shared<Derived>(); }
  std::shared_ptr<Component> Clone() override {
    auto copy = std::make_shared<Derived>();
    copy->enabled = this->IsEnabled();
    copy->shownOrder = this->shownOrder;
    copy->hideFlags = this->hideFlags;
    return copy;
  }
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
};

}  // namespace VorrelEngine
