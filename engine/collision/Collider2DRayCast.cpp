#include <algorithm>
#include <cmath>
#include <limits>

#include "collision/ColliderManager.h"
#include "collision/Collider2D.h"
#include "collision/LineCollider2D.h"
#include "object/GameObject.h"
#include "object/Tag.h"
#include "transform/Transform.h"

namespace VorrelEngine {

namespace {

struct Candidate {
  std::shared_ptr<GameObject> object;
  Vector2 position;
};

}  // namespace

std::shared_ptr<GameObject> Collider2D::CastRay(Vector2 origin, Vector2 direction, float range,
                                                const std::string& tag) const {
  const Vector2 heading = direction.GetNormalized();
  // The probe reaches as far as `range` allows; a zero direction gives a probe of no length,
  // whose candidates all lie at a right angle and are dropped below.
  const auto probe = std::make_shared<LineCollider2D>(origin, origin + heading * std::sqrt(std::max(0.0f, range)));
  probe->Update();

  std::vector<Candidate> candidates;
  const ColliderList listed = ColliderManager::GetColliders();
  for (const std::shared_ptr<Collider2D>& entry : listed) {
    // A collider with no owner counts as active and enabled, but has no position to judge.
    if (!entry || !entry->GetGameObject() || !entry->IsActiveAndEnabled()) continue;
    if (!entry->RefreshBoundsFromTransform()) continue;
    const Vector2 position = entry->GetGameObject()->GetTransform()->GetPosition();
    if (probe->TestStaticCollision(entry).collided && range >= Vector2::SqDistance(origin, position))
      candidates.push_back({entry->GetGameObject(), position});
  }

  // A nearer candidate with another tag still moves the mark, so the result is the last tagged
  // candidate that was the nearest so far when met.
  std::shared_ptr<GameObject> result;
  float best = std::numeric_limits<float>::infinity();
  for (const Candidate& candidate : candidates) {
    const Vector2 v = candidate.position - origin;
    const float dist = Vector2::Magnitude(v);
    const Vector2 unit = dist <= 0.0001f ? Vector2() : Vector2(v.x / dist, v.y / dist);
    if (!(best > dist)) continue;
    if (Vector2::Dot(heading, unit) <= 0.0f) continue;
    best = dist;
    if (candidate.object->GetTag().GetName() == tag) result = candidate.object;
  }
  return result;
}

bool Collider2D::RefreshBoundsFromTransform() {
  const std::shared_ptr<GameObject> owner = GetGameObject();
  const std::shared_ptr<Transform> transform = owner ? owner->GetTransform() : nullptr;
  if (!transform) return false;
  const Vector2 position = transform->GetPosition();
  bc.x = position.x;
  bc.y = position.y;
  if (shapeType == CIRCLE) {
    const Vector2 size = transform->GetScale();
    bc.radius = 0.5f * std::max(size.x * scale.x, size.y * scale.y);
  }
  return true;
}

}  // namespace VorrelEngine
