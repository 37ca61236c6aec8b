/*
 * Holds what the collider shapes share: saved settings, neutral volumes and tests to override, and
 * helpers for their own methods. A shape calls RegisterWithManager on attach and
 * UnregisterFromManager on detach, ends its tests with MarkContact and builds its clone through
 * CopySettingsTo.
 */
#include "collision/Collider2D.h"

#include "collision/ColliderManager.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

Collider2D::Collider2D(std::string name, ColliderShape shape) : Component(std::move(name)), shapeType(shape) {}

Collider2D::~Collider2D() = default;

void Collider2D::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Is Trigger");
  writer.Bool(isTrigger);
  Json::WriteKey(writer, "Size");
  scale.Serialize(writer);
  Json::WriteKey(writer, "OffSet");
  offSet.Serialize(writer);
}

bool Collider2D::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Is Trigger")) {
    // Any value but the text "true" (1, "yes", false) reads as false.
    Json::Step(reader, stream, handler);
    // The step above has moved the handler from the key to its value, so the text read here is the
    // value.
    isTrigger = Json::TextToBool(handler.text);
    return true;
  }
  if (handler.IsKey("Size")) return scale.Deserialize(reader, stream, handler);
  if (handler.IsKey("OffSet")) return offSet.Deserialize(reader, stream, handler);
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> Collider2D::Create(std::shared_ptr<GameObject>) { return std::make_shared<Collider2D>(); }

std::shared_ptr<Component> Collider2D::Clone() {
  auto copy = std::make_shared<Collider2D>(name, shapeType);
  CopySettingsTo(*copy, false);
  return copy;
}

AABB Collider2D::GetAABB() const { return AABB(); }

BC Collider2D::GetBC() const { return BC(); }

CollisionInfo2D Collider2D::TestStaticCollision(std::shared_ptr<Collider2D>) { return CollisionInfo2D(); }

CollisionInfo2D Collider2D::TestDynamicCollision(std::shared_ptr<Collider2D>) { return CollisionInfo2D(); }

std::shared_ptr<ColliderManager> Collider2D::RegisterWithManager() {
  std::shared_ptr<ColliderManager> manager = ColliderManager::GetColliderManager();
  // Locking the weak pointer gives null, where shared_from_this would throw, for a collider no
  // shared_ptr owns; such a collider is not listed, but the manager is still returned.
  if (const std::shared_ptr<Collider2D> self = weak_from_this().lock()) manager->AddCollider(self);
  return manager;
}

void Collider2D::UnregisterFromManager() {
  // The lock also fails once destruction has begun, so leaving the list has to happen on detach
  // and cannot be left to a destructor.
  if (const std::shared_ptr<Collider2D> self = weak_from_this().lock())
    ColliderManager::GetColliderManager()->RemoveCollider(self);
}

void Collider2D::MarkContact(CollisionInfo2D& info, const Collider2D& other) const {
  if (!info.collided) return;
  // The collider that ran the test is the owner, so testing the same pair the other way round
  // swaps the two objects.
  info.owner = gameObject;
  info.collidedWith = other.GetGameObject();
}

void Collider2D::CopySettingsTo(Collider2D& copy, bool withObjectState) const {
  copy.name = name;
  copy.shapeType = shapeType;
  copy.bc = bc;
  copy.aabb = aabb;
  copy.isTrigger = isTrigger;
  copy.scale = scale;
  copy.offSet = offSet;
  // Belongs with the volumes copied above: the flag alone would let a clone run its tests on empty
  // volumes. The touching set is not copied, so a clone starts with no remembered contacts.
  copy.isUpdated = isUpdated;
  // The base Clone stops here; the box and the circle pass true and go on.
  if (!withObjectState) return;
  copy.SetEnabled(enabled);
  copy.shownOrder = shownOrder;
  copy.hideFlags = hideFlags;
}

}  // namespace VorrelEngine
