#pragma once
#include <memory>
#include <string>

#include "component/Component.h"

namespace VorrelEngine {

// Base of Canvas, Button and Image. A game object keeps its one UI element in a slot of its own.
// This base carries only what the object model needs of it; the rest comes with the UI manager.
class UIElement : public Component {
public:
  static constexpr const char* TypeName = "UIElement";

  explicit UIElement(std::string name = TypeName);
  ~UIElement() override;

  const char* GetTypeName() const override { return TypeName; }
  // Writes the object keys only.
  void Serialize(Json::Writer& writer) override;
  // Takes no key at all, not even the object keys.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override {}
};

}  // namespace VorrelEngine
