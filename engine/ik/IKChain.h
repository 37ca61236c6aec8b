#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "math/Vector2.h"

namespace VorrelEngine {

class IKJoint;

using IKJointList = std::vector<std::shared_ptr<IKJoint>>;

// Common base of the inverse-kinematics solvers: the point the chain reaches for, the owner's
// transform and the bones below the owner, gathered once at "Start". Never attached on its own
// and not in the component factory; the solvers store their keys through Object directly.
class IKChain : public Component {
public:
  static constexpr const char* TypeName = "IKChain";

  explicit IKChain(std::string name = TypeName);
  ~IKChain() override;

  const char* GetTypeName() const override { return TypeName; }
  // Writes nothing, not even the object keys.
  void Serialize(Json::Writer& writer) override;
  // Takes every key without reading a value.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Same name; target (0, 0) and no joints.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }

  // Replaces the joints with those found below the owner now.
  void Start() override;

  // Depth first in child order: an object whose own active flag is clear hides its whole
  // subtree; `object` itself is never collected.
  static void CollectJoints(const std::shared_ptr<GameObject>& object, IKJointList& list);

  void SetTarget(Vector2 value) { target = value; }
  Vector2 GetTarget() const { return target; }
  const IKJointList& GetJoints() const { return joints; }

protected:
  // The transform of a joint's game object; empty once the joint was removed or its object
  // destroyed, which the solvers skip.
  static std::shared_ptr<Transform> TransformOf(const std::shared_ptr<IKJoint>& joint);
  // What a copy keeps of the object: enabled state, shown order and hide flags.
  void CopyObjectStateTo(IKChain& copy) const;

  std::shared_ptr<Transform> cachedTransform;
  Vector2 target;
  IKJointList joints;
};

}  // namespace VorrelEngine
