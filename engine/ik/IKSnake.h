#pragma once
#include <cstddef>
#include <deque>
#include <memory>

#include "component/ComponentInspectors.h"
#include "ik/IKChain.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// Moves its joints like a snake: the root turns toward the target at a limited rate, the head
// (joint 0) sways on a sine wave, and every further joint follows the head's trail, keeping its
// rest distance from the head measured along that trail. "Start" puts every joint directly
// under the root.
class IKSnake : public IKChain {
public:
  static constexpr const char* TypeName = "IKSnake";

  IKSnake();
  ~IKSnake() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Speed Bend", "Magnitude Bend", "Speed Turn".
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The three settings; no target, no joints, an empty trail and phase 0.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Speed Bend", "Magnitude Bend", "Speed Turn".
  MetaObject::FieldList GetFields();

  // Gathers and re-parents the joints (each keeping its scale), measures the rest distances and
  // empties the trail; the phase goes on.
  void Start() override;
  void Update() override;

  float GetPhase() const;
  // The head's positions, newest first.
  const std::deque<Vector2>& GetTrail() const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  // Radians of sway phase per second of scaled time.
  float speedBend = 1.0f;
  // Sideways sway of the head, in the root's local units.
  float magnitudeBend = 30.0f;
  // Largest turn of the root, in degrees per second of scaled time.
  float speedTurn = 120.0f;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
