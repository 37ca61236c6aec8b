#pragma once
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// Marks its game object as a bone of the chain above it. Its two settings are stored and edited
// only; the solvers move the joint's transform and never read them.
class IKJoint : public Component {
public:
  static constexpr const char* TypeName = "IKJoint";

  // Takes the counter's value as its bone id and advances the counter.
  IKJoint();
  ~IKJoint() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Angle Limit" and "Bone ID".
  void Serialize(Json::Writer& writer) override;
  // Reading "Bone ID" sets the counter to the value read plus one, even below where it stood.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Copies the angle limit; the copy takes the next bone id.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Angle Limit" and "Bone ID".
  MetaObject::FieldList GetFields();

  // The next bone id; the factory's template takes the first.
  static std::int32_t GetNextBoneId() { return nextBoneId; }
  static void SetNextBoneId(std::int32_t value) { nextBoneId = value; }

  float angleLimit = 180.0f;
  std::int32_t boneId;

private:
  static std::int32_t nextBoneId;
};

}  // namespace VorrelEngine
