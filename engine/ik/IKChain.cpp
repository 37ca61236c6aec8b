/*
 * Keeps the state the solvers share: the owner's transform, the target and the joint list.
 * Attaching caches the transform and detaching drops it. Start walks the hierarchy below it once,
 * and the solvers call this Start before they use the joints. Later changes to the hierarchy go
 * unnoticed until Start runs again.
 */
#include "ik/IKChain.h"

#include "ik/IKJoint.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

namespace VorrelEngine {

IKChain::IKChain(std::string name) : Component(std::move(name)) {}

IKChain::~IKChain() = default;

void IKChain::Serialize(Json::Writer&) {}

bool IKChain::Deserialize(Json::Reader&, Json::ReadStream&, JsonTokenHandler&) { return true; }

void IKChain::OnAttach(std::shared_ptr<GameObject> owner) {
  cachedTransform = owner ? owner->GetTransform() : nullptr;
}

void IKChain::OnDetach(std::shared_ptr<GameObject>) { cachedTransform.reset(); }

std::shared_ptr<Component> IKChain::Create(std::shared_ptr<GameObject>) { return std::make_shared<IKChain>(); }

std::shared_ptr<Component> IKChain::Clone() {
  auto copy = std::make_shared<IKChain>(GetName());
  CopyObjectStateTo(*copy);
  return copy;
}

void IKChain::CopyObjectStateTo(IKChain& copy) const {
  copy.enabled = enabled;
  copy.shownOrder = shownOrder;
  copy.hideFlags = hideFlags;
}

void IKChain::Start() {
  // Covers a chain whose transform was not available when it was attached.
  if (!cachedTransform && gameObject) cachedTransform = gameObject->GetTransform();
  if (!cachedTransform) return;
  // Collected apart and then moved in, so a second Start replaces the list instead of appending to
  // it.
  IKJointList found;
  CollectJoints(cachedTransform->GetGameObject(), found);
  joints = std::move(found);
}

void IKChain::CollectJoints(const std::shared_ptr<GameObject>& object, IKJointList& list) {
  if (!object || !object->GetTransform()) return;
  // A copy: the hierarchy may change while it is walked.
  const std::vector<std::shared_ptr<Transform>> children = object->GetTransform()->GetChildren();
  for (const auto& child : children) {
    const std::shared_ptr<GameObject> childObject = child ? child->GetGameObject() : nullptr;
    if (!childObject || !childObject->GetActiveSelf()) continue;
    // Added before its subtree is walked, so a parent bone precedes its children: nested shoulder,
    // elbow and hand arrive in that order. Objects without a joint are still searched below.
    if (auto joint = childObject->GetComponent<IKJoint>()) list.push_back(joint);
    CollectJoints(childObject, list);
  }
}

std::shared_ptr<Transform> IKChain::TransformOf(const std::shared_ptr<IKJoint>& joint) {
  const std::shared_ptr<GameObject> object = joint ? joint->GetGameObject() : nullptr;
  return object ? object->GetTransform() : nullptr;
}

}  // namespace VorrelEngine
