#pragma once
#include <string>

namespace VorrelEngine {

class Component;

// The editor's drawing of a component's inspector panel, by type name. The engine has no drawing
// of its own: the editor registers its panels from above, and a component's DrawInspector asks
// this table. Without an editor nothing is drawn.
class ComponentInspectors {
public:
  // Returns false when the panel removed the component from its object in this draw.
  using Drawer = bool (*)(Component& component);

  // A later registration of the same type name replaces the earlier one.
  static void Register(const std::string& typeName, Drawer drawer);
  // Used for a type name without a panel of its own (the frame alone).
  static void SetFallback(Drawer drawer);
  static bool HasPanel(const std::string& typeName);

  // The panel of the component's type name, else the fallback; true when nothing removed it.
  static bool Draw(Component& component);
};

}  // namespace VorrelEngine
