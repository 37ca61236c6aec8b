#include "collision/Collider2D.h"

namespace VorrelEngine {

Collider2D::Collider2D(std::string name) : Component(std::move(name)) {}

Collider2D::~Collider2D() = default;

void Collider2D::Serialize(Json::Writer& writer) { Object::Serialize(writer); }

bool Collider2D::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> Collider2D::Create(std::shared_ptr<GameObject>) { return std::make_shared<Collider2D>(); }

std::shared_ptr<Component> Collider2D::Clone() { return std::make_shared<Collider2D>(name); }

}  // namespace VorrelEngine
