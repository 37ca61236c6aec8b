#pragma once
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "collision/Collider2D.h"
#include "collision/CollisionInfo2D.h"
#include "component/Component.h"
#include "object/GameObject.h"

namespace TestSupport {

// A component the factory can make by name ("ContactProbe"), as a scene file lists it. It
// records the trigger and collision events its object receives, in the order they come, into
// one process-wide trace: "Ship:OnTriggerEnter Zone" or, for collisions, with the record's
// owner, other object, normal and number of points: "Ship:OnCollisionEnter Ship/Rock normal (1, 0)
// points 2".
class ContactProbe : public VorrelEngine::Component {
public:
  static constexpr const char* TypeName = "ContactProbe";
  ContactProbe() : Component(TypeName) {}

  static std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
  }
  static std::vector<std::string> TakeTrace() {
    std::vector<std::string> taken;
    taken.swap(Trace());
    return taken;
  }

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(VorrelEngine::Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject>) override {
    return std::make_shared<ContactProbe>();
  }
  std::shared_ptr<Component> Clone() override { return std::make_shared<ContactProbe>(); }
  void DrawInspector() override {}

  void OnTriggerEnter(const VorrelEngine::Collider2D& other) override { Trigger("OnTriggerEnter", other); }
  void OnTriggerStay(const VorrelEngine::Collider2D& other) override { Trigger("OnTriggerStay", other); }
  void OnTriggerExit(const VorrelEngine::Collider2D& other) override { Trigger("OnTriggerExit", other); }
  void OnCollisionEnter(VorrelEngine::CollisionInfo2D info) override { Collision("OnCollisionEnter", info); }
  void OnCollisionStay(VorrelEngine::CollisionInfo2D info) override { Collision("OnCollisionStay", info); }
  void OnCollisionExit(VorrelEngine::CollisionInfo2D info) override { Collision("OnCollisionExit", info); }

  // Called after an event is recorded, with the event's name.
  std::function<void(const std::string&)> onEvent;

private:
  static std::string NameOf(const std::shared_ptr<VorrelEngine::GameObject>& object) {
    return object ? object->GetName() : std::string("-");
  }
  std::string Own() const { return NameOf(gameObject) + ":"; }
  void Trigger(const char* event, const VorrelEngine::Collider2D& other) {
    Trace().push_back(Own() + event + " " + NameOf(other.GetGameObject()));
    if (onEvent) onEvent(event);
  }
  void Collision(const char* event, const VorrelEngine::CollisionInfo2D& info) {
    std::ostringstream text;
    text << Own() << event << " " << NameOf(info.owner) << "/" << NameOf(info.collidedWith) << " normal "
         << info.normal << " points " << info.points.size();
    Trace().push_back(text.str());
    if (onEvent) onEvent(event);
  }
};

}  // namespace TestSupport
