#pragma once
#include <cstdint>

namespace VorrelEngine {

// Bits held in every Object. Composite values are tested whole in several places:
// flags equal to PrefabTemplate mark a prefab's template, which receives no events.
enum HideFlags : std::int32_t {
  HideInEditor = 0x01,
  DontSerialize = 0x04,
  Deleted = 0x08,
  DontSaveInScene = 0x10,
  DontDeleteOnLoad = 0x20,
  EditorDeleted = 29,   // 0x1D: held by the editor for undo
  PrefabTemplate = 49,  // 0x31
  EditorOnly = 53,      // 0x35: the editor's own camera
};

// Prefab templates (and the editor's own objects) hold every bit of PrefabTemplate; the managers
// that objects register with leave them out.
inline bool HoldsTemplateFlags(std::int32_t flags) { return (flags & PrefabTemplate) == PrefabTemplate; }

}  // namespace VorrelEngine
