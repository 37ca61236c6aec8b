#pragma once
#include <memory>

#include "component/ComponentInspectors.h"
#include "ik/IKChain.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// Two-bone solver on the arm's root: exactly three joints below it (shoulder, elbow, hand).
// Every frame the root faces the target and the shoulder and elbow take the angles of the
// triangle of the two bones and the shoulder-to-target distance, capped at the arm's reach.
// Bones are measured once, at "Start"; with any other joint count the arm does nothing.
class IKArm : public IKChain {
public:
  static constexpr const char* TypeName = "IKArm";

  IKArm();
  ~IKArm() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Hand Move Speed", "Joint Turn Speed", "Rotate Clockwise".
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The three settings; no target, no joints, nothing measured.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: the two speeds and "Rotate Clockwise".
  MetaObject::FieldList GetFields();

  void Start() override;
  void Update() override;

  float GetReach() const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  // Stored and scriptable; the pose does not read them.
  float handMoveSpeed = 0.0f;
  float jointTurnSpeed = 0.0f;
  // Which way the elbow bends.
  bool rotateClockwise = true;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
