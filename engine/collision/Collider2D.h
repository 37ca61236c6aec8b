#pragma once
#include <memory>
#include <string>

#include "component/Component.h"

namespace VorrelEngine {

class LuaBindManager;

// Base of the 2D colliders. A game object keeps its one collider in a slot of its own. This base
// carries only what the object model needs of it; shapes, bounds and tests come with physics.
class Collider2D : public Component, public std::enable_shared_from_this<Collider2D> {
public:
  static constexpr const char* TypeName = "Collider2D";

  explicit Collider2D(std::string name = TypeName);
  ~Collider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override {}

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

}  // namespace VorrelEngine
