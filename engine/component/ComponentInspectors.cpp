/*
 * Keeps one process-wide table of drawing functions keyed by type name; registration fills it and
 * Draw picks from it.
 */
#include "component/ComponentInspectors.h"

#include <map>

#include "component/Component.h"

namespace VorrelEngine {

namespace {

struct Table {
  std::map<std::string, ComponentInspectors::Drawer> panels;
  ComponentInspectors::Drawer fallback = nullptr;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

void ComponentInspectors::Register(const std::string& typeName, Drawer drawer) {
  GetTable().panels[typeName] = drawer;
}

void ComponentInspectors::SetFallback(Drawer drawer) { GetTable().fallback = drawer; }

bool ComponentInspectors::HasPanel(const std::string& typeName) {
  return GetTable().panels.count(typeName) != 0;
}

bool ComponentInspectors::Draw(Component& component) {
  const Table& table = GetTable();
  const auto entry = table.panels.find(component.GetTypeName());
  // A name registered with a null drawer still counts as found, so it does not get the fallback;
  // Draw then returns true, as nothing was removed.
  const Drawer drawer = entry != table.panels.end() ? entry->second : table.fallback;
  return drawer ? drawer(component) : true;
}

}  // namespace VorrelEngine
