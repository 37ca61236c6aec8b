/*
 * Creates components by finding a default instance under the type name and asking it for a new
 * one. The table is built on first use, by CreateComponent or RegisterComponent, and sits in
 * function-local statics that all manager objects share. A game maker therefore has to be handed
 * over before either of those calls.
 */
#include "component/ComponentManager.h"

#include <cassert>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component/Component.h"

namespace VorrelEngine {

// The factory holds no state of its own; the prototype table is process-wide.
struct ComponentManager::Impl {};

namespace {

using PrototypeTable = std::unordered_map<std::string, std::shared_ptr<Component>>;

ComponentManager::PrototypeListMaker& GameMaker() {
  static ComponentManager::PrototypeListMaker maker;
  return maker;
}

bool& TableBuilt() {
  static bool built = false;
  return built;
}

PrototypeTable BuildPrototypes() {
  // Set before the entries are made, so a SetGamePrototypeMaker call from inside the maker is
  // already refused and cannot replace the function while it runs.
  TableBuilt() = true;
  PrototypeTable table;
  for (auto& entry : MakeComponentPrototypes(GameMaker())) table.insert(std::move(entry));
  return table;
}

// Built once, on the first use; a function-local static is initialised exactly once.
PrototypeTable& Prototypes() {
  static PrototypeTable prototypes = BuildPrototypes();
  return prototypes;
}

}  // namespace

ComponentManager::ComponentManager() : impl(std::make_unique<Impl>()) {}

ComponentManager::~ComponentManager() = default;

std::shared_ptr<ComponentManager> ComponentManager::GetComponentManager() {
  static std::shared_ptr<ComponentManager> instance = std::make_shared<ComponentManager>();
  assert(instance && "cm");
  return instance;
}

std::shared_ptr<Component> ComponentManager::CreateComponent(const std::string& typeName,
                                                             std::shared_ptr<GameObject> owner) {
  const PrototypeTable& prototypes = Prototypes();
  const auto found = prototypes.find(typeName);
  if (found == prototypes.end()) return nullptr;
  return found->second->Create(std::move(owner));
}

bool ComponentManager::RegisterComponent(const std::shared_ptr<Component>& prototype) {
  if (!prototype) return false;
  // Prototypes() builds the table first if needed, so a name from the engine's or the game's list
  // wins over this one.
  return Prototypes().emplace(prototype->GetTypeName(), prototype).second;
}

bool ComponentManager::SetGamePrototypeMaker(PrototypeListMaker maker) {
  if (TableBuilt()) return false;
  GameMaker() = std::move(maker);
  return true;
}

}  // namespace VorrelEngine
