#pragma once
#include <memory>

#include "component/ComponentInspectors.h"
#include "ik/IKChain.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// A tentacle trailing away from its target: the base (joint 0) turns toward the target at a
// fixed rate, and the tip and the joints between are drawn toward a sine wave laid along the line
// from the base directly away from the target, amplitude and eagerness varying from base to tip.
// The wave advances only while the target direction holds exactly still; otherwise its phase
// eases toward a whole multiple of pi. "Start" puts every joint directly under the root. There
// is no script class; the target stays (0, 0) unless engine code sets it.
class IKTentacle : public IKChain {
public:
  static constexpr const char* TypeName = "IKTentacle";

  IKTentacle();
  ~IKTentacle() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then the seven settings in declared order.
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The seven settings; no target, no joints, a fresh wave.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's seven fields, from "Speed Bend" to "Using Skeleton".
  MetaObject::FieldList GetFields();

  void Start() override;
  // Re-reads base, tip and middle joints when the joint count changed, then one step.
  void Update() override;

  float GetPhase() const;

  // Radians of wave phase per second of scaled time while the target direction holds still.
  float speedBend = 1.0f;
  // Eagerness at the base end and at the tip end.
  float factorSpeedBendMin = 1.0f;
  float factorSpeedBendMax = 0.2f;
  // Wave amplitude in scene units, and its factor at the base end and at the tip end.
  float magnitudeBend = 30.0f;
  float factorMagnitudeBendMin = 0.2f;
  float factorMagnitudeBendMax = 1.0f;
  // Stored and edited only.
  bool usingSkeleton = false;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
