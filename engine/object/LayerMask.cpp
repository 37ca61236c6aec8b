/*
 * Implements a mask value whose name and bits live in a separately allocated Impl that each copy
 * owns alone. Comparison and intersection look at the bits and ignore the names. The built-in
 * layers sit in one static table, and the named accessors return references into it.
 */
#include "object/LayerMask.h"

#include <limits>

namespace VorrelEngine {

struct LayerMask::Impl {
  std::string name;
  std::uint64_t value = 0;
};

LayerMask::LayerMask() : impl(std::make_unique<Impl>()) {}

LayerMask::LayerMask(const std::string& name, std::uint64_t value) : impl(std::make_unique<Impl>()) {
  impl->name = name;
  impl->value = value;
}

// Declaring a copy constructor leaves the class without a move constructor, so moving one copies
// it and impl is never left null.
LayerMask::LayerMask(const LayerMask& other) : impl(std::make_unique<Impl>(*other.impl)) {}

LayerMask& LayerMask::operator=(const LayerMask& other) {
  if (this != &other) {
    *impl = *other.impl;
  }
  return *this;
}

LayerMask::~LayerMask() = default;

std::string LayerMask::GetName() const { return impl->name; }

void LayerMask::SetName(const char* name) { impl->name = name ? name : ""; }

std::uint64_t LayerMask::GetValue() const { return impl->value; }

bool LayerMask::operator==(const LayerMask& other) const { return impl->value == other.impl->value; }

LayerMask LayerMask::operator&(const LayerMask& other) const {
  // For example, 12 & 8 gives an unnamed mask of 8.
  return LayerMask("", impl->value & other.impl->value);
}

const std::vector<LayerMask>& LayerMask::BuiltInLayers() {
  static const std::vector<LayerMask> layers = {
      LayerMask("Everything", std::numeric_limits<std::uint64_t>::max()),
      LayerMask("Nothing", 0),
      LayerMask("Default", 1),
      LayerMask("Editor", 4),
      LayerMask("Player", 8),
      LayerMask("Enemy", 16),
      LayerMask("UI", 32),
      LayerMask("Minimap", 64),
  };
  return layers;
}

// These accessors index by position, so the order of the table must not change.
const LayerMask& LayerMask::Everything() { return BuiltInLayers()[0]; }
const LayerMask& LayerMask::Nothing() { return BuiltInLayers()[1]; }
const LayerMask& LayerMask::Default() { return BuiltInLayers()[2]; }
const LayerMask& LayerMask::Editor() { return BuiltInLayers()[3]; }

}  // namespace VorrelEngine
