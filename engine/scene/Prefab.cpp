#include "scene/Prefab.h"

#include "object/GameObject.h"

namespace VorrelEngine {

Prefab::Prefab(const std::shared_ptr<GameObject>& source) {
  if (!source) return;
  instanceIds.insert(source->GetObjectID());
  source->SetPrefabID(0);
}

Prefab::~Prefab() = default;

}  // namespace VorrelEngine
