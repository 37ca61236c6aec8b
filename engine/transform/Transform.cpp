/*
 * Keeps a transform's world and local values in step. A world setter derives the local set through
 * the inverse of the parent's matrix, a local setter derives the world set through the matrix
 * itself, and both then recompute the subtree below. The caches hold the values last applied,
 * which is how Update notices a direct write to a public field. World matrices are built from the
 * local values along the parent chain, so a parent has to be current before its children are
 * recomputed.
 */
#include "transform/Transform.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "component/ComponentInspectors.h"
#include "transform/TransformImpl.h"

namespace VorrelEngine {

namespace {

constexpr float DegreesToRadians = 0.017453292f;

// Row by row, with the offset in the last column (m2 and m5), where TranslationOf reads it back.
Matrix3 TranslationMatrix(const Vector2& t) { return Matrix3(1, 0, t.x, 0, 1, t.y, 0, 0, 1); }

Matrix3 RotationMatrix(float degrees) {
  const float a = degrees * DegreesToRadians;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return Matrix3(c, -s, 0, s, c, 0, 0, 0, 1);
}

Matrix3 ScaleMatrix(const Vector2& s) { return Matrix3(s.x, 0, 0, 0, s.y, 0, 0, 0, 1); }

// Scaled first, then rotated, then translated.
Matrix3 ComposeTRS(const Vector2& t, float degrees, const Vector2& s) {
  Matrix3 m = Matrix3::Identity;
  m *= TranslationMatrix(t);
  m *= RotationMatrix(degrees);
  m *= ScaleMatrix(s);
  return m;
}

Vector2 TranslationOf(const Matrix3& m) { return Vector2(m.m2, m.m5); }

// Lengths of the first two columns: never negative, so signs are restored separately.
Vector2 ScaleOf(const Matrix3& m) {
  // Scale (2, 3) turned by 90 degrees has the columns (0, 2) and (-3, 0), whose lengths are again
  // 2 and 3.
  return Vector2(static_cast<float>(std::sqrt(std::pow(m.m3, 2) + std::pow(m.m0, 2))),
                 static_cast<float>(std::sqrt(std::pow(m.m4, 2) + std::pow(m.m1, 2))));
}

float DeterminantOf(const Matrix3& m) {
  return m.m6 * m.m5 * m.m1 + m.m8 * m.m4 * m.m0 + m.m7 * m.m3 * m.m2 - m.m7 * m.m5 * m.m0 -
         m.m8 * m.m3 * m.m1 - m.m6 * m.m2 * m.m4;
}

// A singular parent gives the zero matrix, which collapses its children's local values to zero.
Matrix3 InverseOf(const Matrix3& m) {
  const float d = DeterminantOf(m);
  if (d == 0.0f) return Matrix3(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // The adjugate over the determinant: a pure scale of (2, 4) has d = 8 and gives the diagonal
  // 4/8, 2/8, 8/8.
  return Matrix3((m.m4 * m.m8 - m.m5 * m.m7) / d, (m.m2 * m.m7 - m.m1 * m.m8) / d,
                 (m.m1 * m.m5 - m.m2 * m.m4) / d, (m.m5 * m.m6 - m.m3 * m.m8) / d,
                 (m.m0 * m.m8 - m.m2 * m.m6) / d, (m.m2 * m.m3 - m.m0 * m.m5) / d,
                 (m.m3 * m.m7 - m.m4 * m.m6) / d, (m.m1 * m.m6 - m.m0 * m.m7) / d,
                 (m.m0 * m.m4 - m.m1 * m.m3) / d);
}

// Zero counts as positive, so a zero scale never flips an axis.
float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// Reads the world rotation, so it has to run after that is settled. At 90 degrees up is (-1, 0)
// and right is (0, 1).
void Transform::Impl::UpdateDirections() {
  const float a = owner->rotation * DegreesToRadians;
  up = Vector2(-std::sin(a), std::cos(a));
  right = Vector2(std::cos(a), std::sin(a));
}

void Transform::Impl::UpdateWorldFromLocal() {
  Transform& t = *owner;
  if (!parent) {
    t.position = t.localPosition;
    t.scale = t.localScale;
    t.rotation = t.localRotation;
  } else {
    // The matrix comes from the local values up the chain, while the rotation and signs below come
    // from the parent's world fields; both must be current by now.
    Matrix3 world = parent->GetTransformationMatrix();
    world *= t.GetLocalTransformationMatrix();
    t.position = TranslationOf(world);
    t.scale = ScaleOf(world);
    // Angles are added rather than read from the matrix, so they are not wrapped: 350 under a
    // parent at 20 gives 370.
    t.rotation = t.localRotation + parent->rotation;
    // ScaleOf has lost the sign. Local -2 under a parent at 3 comes out as 6 and is turned to -6;
    // under a parent at -3 the two signs cancel and 6 stands.
    if (SignOf(t.localScale.x) * parent->scale.x < 0.0f) t.scale.x = -t.scale.x;
    if (SignOf(t.localScale.y) * parent->scale.y < 0.0f) t.scale.y = -t.scale.y;
  }
  // Without this, the next Update would take the derived values for direct writes and apply them
  // again.
  cachedPosition = t.position;
  cachedScale = t.scale;
  cachedRotation = t.rotation;
  UpdateDirections();
  localMatrixStale = true;
}

// Recomputes all three local values, even when only one world value has changed. The world fields
// are read and left as they are.
void Transform::Impl::UpdateLocalFromWorld() {
  Transform& t = *owner;
  if (!parent) {
    t.localPosition = t.position;
    t.localScale = t.scale;
    t.localRotation = t.rotation;
  } else {
    // Undoes the parent, then applies the world values: under an unrotated parent at x 10 with
    // scale 2, a world x of 14 becomes (14 - 10) / 2 = 2.
    Matrix3 local = InverseOf(parent->GetTransformationMatrix());
    local *= ComposeTRS(t.position, t.rotation, t.scale);
    t.localPosition = TranslationOf(local);
    t.localScale = ScaleOf(local);
    t.localRotation = t.rotation - parent->rotation;
    if (SignOf(t.scale.x) * parent->scale.x < 0.0f) t.localScale.x = -t.localScale.x;
    if (SignOf(t.scale.y) * parent->scale.y < 0.0f) t.localScale.y = -t.localScale.y;
  }
  cachedLocalPosition = t.localPosition;
  cachedLocalScale = t.localScale;
  cachedLocalRotation = t.localRotation;
  UpdateDirections();
  localMatrixStale = true;
}

void Transform::Impl::UpdateChildren() {
  // A stack of (transform, next child to visit) in place of recursion: a chain's depth costs no
  // call stack. Nothing here changes a child list.
  std::vector<std::pair<Impl*, std::size_t>> stack{{this, 0}};
  while (!stack.empty()) {
    // These references into the stack are invalid once emplace_back makes it grow, so next is
    // advanced before the push and neither is used after it.
    auto& [impl, next] = stack.back();
    if (next == impl->children.size()) {
      stack.pop_back();
      continue;
    }
    Impl* child = impl->children[next++]->impl.get();
    // Must come before the child's own children are visited, since they read its world rotation
    // and scale.
    child->UpdateWorldFromLocal();
    stack.emplace_back(child, 0);
  }
}

Transform::Transform() : Component(TypeName), impl(std::make_unique<Impl>(this)) {
  // World setters are used because the local ones call shared_from_this, which cannot work during
  // construction. With no parent yet, they copy each value to its local partner and set the
  // directions.
  SetPosition(Vector2(0.0f, 0.0f));
  SetScale(Vector2(1.0f, 1.0f));
  SetRotation(0.0f);
}

Transform::Transform(const Transform& source)
    : Component(TypeName),
      std::enable_shared_from_this<Transform>(),
      position(source.position),
      localPosition(source.localPosition),
      scale(source.scale),
      localScale(source.localScale),
      rotation(source.rotation),
      localRotation(source.localRotation),
      impl(std::make_unique<Impl>(this)) {
  SetEnabled(source.IsEnabled());
  shownOrder = source.shownOrder;
  hideFlags = source.hideFlags;
  // Caches equal to the copied fields keep the first Update from seeing them as direct writes.
  impl->cachedPosition = position;
  impl->cachedLocalPosition = localPosition;
  impl->cachedScale = scale;
  impl->cachedLocalScale = localScale;
  impl->cachedRotation = rotation;
  impl->cachedLocalRotation = localRotation;
  // The new block's matrix is still the identity, so it has to be built from the copied values on
  // first use.
  impl->localMatrixStale = true;
}

Transform::~Transform() = default;

std::shared_ptr<Component> Transform::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<Transform>();
}

// Reconciles even while the panel is closed, so edits made through it take effect at once.
void Transform::DrawInspector() {
  ComponentInspectors::Draw(*this);
  Update();
}

void Transform::Update() {
  // Each setter called here also refreshes the opposite set and its caches, so the comparisons
  // further down already see its results.
  if (position != impl->cachedPosition) {
    SetPosition(position);
  } else if (localPosition != impl->cachedLocalPosition) {
    SetLocalPosition(localPosition);
  }
  if (scale != impl->cachedScale) {
    SetScale(scale);
  } else if (localScale != impl->cachedLocalScale) {
    SetLocalScale(localScale);
  }
  if (rotation != impl->cachedRotation) {
    SetRotation(rotation);
  } else if (localRotation != impl->cachedLocalRotation) {
    SetLocalRotation(localRotation);
  }
}

Vector2 Transform::GetUp() const { return impl->up; }

Vector2 Transform::GetRight() const { return impl->right; }

Matrix3 Transform::GetLocalTransformationMatrix() {
  // A direct write to a local field does not mark the matrix stale; it shows here only after
  // Update or a setter has run.
  if (impl->localMatrixStale) {
    impl->localMatrix = ComposeTRS(localPosition, localRotation, localScale);
    impl->localMatrixStale = false;
  }
  return impl->localMatrix;
}

Matrix3 Transform::GetTransformationMatrix() {
  // Composed from the root down, in the order a nested parent-first call would multiply; the
  // chain is gathered first so that its depth costs no call stack.
  constexpr std::size_t InlineDepth = 32;
  Transform* inlineChain[InlineDepth];
  std::vector<Transform*> deepChain;
  std::size_t depth = 0;
  // Gathers from this transform up to the root. The walk ends because SetParent refuses links that
  // would close a loop.
  for (Transform* t = this; t; t = t->impl->parent.get()) {
    if (depth < InlineDepth) {
      inlineChain[depth] = t;
    } else {
      // At the 33rd transform the first 32 move into the vector, which then holds the whole chain.
      if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + InlineDepth);
      deepChain.push_back(t);
    }
    ++depth;
  }
  Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
  Matrix3 world = Matrix3::Identity;
  // Runs from the root at depth - 1 down to this transform at 0; testing before the decrement
  // keeps the unsigned index from wrapping inside the loop.
  for (std::size_t i = depth; i-- > 0;) world *= chain[i]->GetLocalTransformationMatrix();
  return world;
}

void Transform::SetPosition(const Vector2& value) {
  position = value;
  impl->cachedPosition = value;
  impl->localMatrixStale = true;
  // The local values have to follow first, because the children are placed through a matrix built
  // from them.
  impl->UpdateLocalFromWorld();
  impl->UpdateChildren();
}

void Transform::SetScale(const Vector2& value) {
  scale = value;
  impl->cachedScale = value;
  impl->localMatrixStale = true;
  impl->UpdateLocalFromWorld();
  impl->UpdateChildren();
}

void Transform::SetRotation(float degrees) {
  rotation = degrees;
  impl->cachedRotation = degrees;
  impl->localMatrixStale = true;
  impl->UpdateLocalFromWorld();
  impl->UpdateChildren();
}

void Transform::SetLocalPosition(const Vector2& value) {
  localPosition = value;
  impl->cachedLocalPosition = value;
  impl->localMatrixStale = true;
  // Also keeps the transform alive until the whole subtree has been recomputed.
  const auto self = shared_from_this();
  self->impl->UpdateWorldFromLocal();
  self->impl->UpdateChildren();
}

void Transform::SetLocalScale(const Vector2& value) {
  localScale = value;
  impl->cachedLocalScale = value;
  impl->localMatrixStale = true;
  const auto self = shared_from_this();
  self->impl->UpdateWorldFromLocal();
  self->impl->UpdateChildren();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation = degrees;
  impl->cachedLocalRotation = degrees;
  impl->localMatrixStale = true;
  const auto self = shared_from_this();
  self->impl->UpdateWorldFromLocal();
  self->impl->UpdateChildren();
}

// A local delta is added along the parent's axes and is not turned by this transform's own
// rotation.
void Transform::Translate(const Vector2& delta, bool local) {
  if (local) {
    SetLocalPosition(localPosition + delta);
  } else {
    SetPosition(position + delta);
  }
}

// Adds rather than multiplies: scale 2 with delta 0.5 becomes 2.5.
void Transform::ScaleBy(const Vector2& delta, bool local) {
  if (local) {
    SetLocalScale(localScale + delta);
  } else {
    SetScale(scale + delta);
  }
}

void Transform::SetUp(const Vector2& direction) { SetRotation(-Vector2::Angle(direction, Vector2::Up)); }

void Transform::SetRight(const Vector2& direction) { SetRotation(-Vector2::Angle(direction, Vector2::Right)); }

}  // namespace VorrelEngine
