#include <cstdint>
#include <unordered_map>
#include <vector>

#include "transform/Transform.h"
#include "transform/TransformImpl.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// Ids are given anew on every load, so a file stores parents as the ids the objects had when it
// was written. Reading records them here, keyed by the reading transform's own id; the first
// value read for a transform is its table entry, and the lists keep every read in order.
struct LinkTables {
  std::unordered_map<std::uint64_t, std::uint64_t> storedIds;
  std::vector<std::shared_ptr<Transform>> idReaders;
  std::unordered_map<std::uint64_t, std::uint64_t> storedParentIds;
  std::vector<std::shared_ptr<Transform>> parentReaders;

  void Clear() {
    storedIds.clear();
    idReaders.clear();
    storedParentIds.clear();
    parentReaders.clear();
  }
};

LinkTables& Tables() {
  static LinkTables tables;
  return tables;
}

}  // namespace

void Transform::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteField(writer, "Position", position);
  Json::WriteField(writer, "Local Position", localPosition);
  Json::WriteField(writer, "Scale", scale);
  Json::WriteField(writer, "Local Scale", localScale);
  Json::WriteField(writer, "Rotation", rotation);
  Json::WriteField(writer, "Local Rotation", localRotation);
  if (!impl->children.empty()) {
    Json::WriteField(writer, "Transform ID", id);
  }
  if (impl->parent) {
    Json::WriteField(writer, "Parent ID", impl->parent->id);
  }
}

bool Transform::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Position")) return position.Deserialize(reader, stream, handler);
  if (handler.IsKey("Local Position")) return localPosition.Deserialize(reader, stream, handler);
  if (handler.IsKey("Scale")) return scale.Deserialize(reader, stream, handler);
  if (handler.IsKey("Local Scale")) return localScale.Deserialize(reader, stream, handler);
  if (handler.IsKey("Rotation")) return Json::ReadAsFloat(reader, stream, handler, rotation);
  if (handler.IsKey("Local Rotation")) return Json::ReadAsFloat(reader, stream, handler, localRotation);

  const bool isId = handler.IsKey("Transform ID");
  if (isId || handler.IsKey("Parent ID")) {
    std::uint64_t stored = 0;
    if (!Json::ReadAsUint64(reader, stream, handler, stored)) return false;
    LinkTables& tables = Tables();
    (isId ? tables.storedIds : tables.storedParentIds).emplace(id, stored);
    // A transform no shared pointer holds (a script's own) cannot be linked; it stays a root.
    if (std::shared_ptr<Transform> self = weak_from_this().lock()) {
      (isId ? tables.idReaders : tables.parentReaders).push_back(std::move(self));
    }
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

void Transform::LinkParentsById() {
  LinkTables& tables = Tables();
  // The candidates of each stored id, in reading order: a child is placed under each of them in
  // turn, as a scan of the whole list would, without scanning it for every child.
  std::unordered_map<std::uint64_t, std::vector<Transform*>> candidates;
  for (const auto& candidate : tables.idReaders) {
    candidates[tables.storedIds[candidate->id]].push_back(candidate.get());
  }
  for (const auto& child : tables.parentReaders) {
    const auto matches = candidates.find(tables.storedParentIds[child->id]);
    if (matches == candidates.end()) continue;
    for (Transform* candidate : matches->second) {
      // SetParent keeps the world values read; the local values read are put back after it,
      // while the caches keep the recomputed ones.
      const Vector2 keptLocalPosition = child->localPosition;
      const Vector2 keptLocalScale = child->localScale;
      const float keptLocalRotation = child->localRotation;
      child->SetParent(candidate->shared_from_this(), true);
      child->localPosition = keptLocalPosition;
      child->localScale = keptLocalScale;
      child->localRotation = keptLocalRotation;
    }
  }
  tables.Clear();
}

}  // namespace VorrelEngine
