#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VorrelEngine {

// A named 64-bit layer mask. Deep-copied value; equal when the masks are equal.
class LayerMask {
public:
  LayerMask();  // name "", value 0
  LayerMask(const std::string& name, std::uint64_t value);
  LayerMask(const LayerMask& other);
  LayerMask& operator=(const LayerMask& other);
  ~LayerMask();

  std::string GetName() const;
  void SetName(const char* name);
  std::uint64_t GetValue() const;
  bool operator==(const LayerMask& other) const;
  bool operator!=(const LayerMask& other) const { return !(*this == other); }
  // A new, unnamed layer holding the bits both masks share.
  LayerMask operator&(const LayerMask& other) const;

  // Built-in layers in registration order: "Everything" (all bits), "Nothing" 0, "Default" 1,
  // "Editor" 4, "Player" 8, "Enemy" 16, "UI" 32, "Minimap" 64.
  static const std::vector<LayerMask>& BuiltInLayers();
  static const LayerMask& Everything();
  static const LayerMask& Nothing();
  static const LayerMask& Default();
  static const LayerMask& Editor();

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
