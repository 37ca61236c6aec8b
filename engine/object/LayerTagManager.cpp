/*
 * Keeps the process-wide tables of layers and tags and answers look-ups by scanning them in
 * registration order. Initialise fills both tables from the built-in lists; before that, tag
 * look-ups yield "Invalid" and GetLayer yields "Nothing". Results are returned as copies, so
 * renaming one does not touch the tables.
 */
#include "object/LayerTagManager.h"

#include <cstring>

#include "utilities/Debug.h"

namespace VorrelEngine {

struct LayerTagManager::Impl {
  std::vector<LayerMask> layers;
  std::vector<Tag> tags;
};

LayerTagManager::LayerTagManager() : Manager("LayerTag Manager", false), impl(std::make_unique<Impl>()) {}

LayerTagManager::~LayerTagManager() = default;

std::shared_ptr<LayerTagManager> LayerTagManager::GetLayerTagManager() {
  static std::shared_ptr<LayerTagManager> instance = std::make_shared<LayerTagManager>();
  return instance;
}

bool LayerTagManager::Initialise() {
  for (const LayerMask& layer : LayerMask::BuiltInLayers()) {
    bool present = false;
    for (const LayerMask& registered : impl->layers) {
      // Layers count as the same by value alone, whatever their names.
      present = present || registered.GetValue() == layer.GetValue();
    }
    if (!present) {
      impl->layers.push_back(layer);
    }
  }
  for (const Tag& tag : Tag::BuiltInTags()) {
    AddTag(tag);
  }
  Debug::Log(System_Debug, "Layer Tag Manager: Initialised successfully.");
  return true;
}

bool LayerTagManager::Uninitialise() { return true; }

LayerMask LayerTagManager::GetLayer(std::uint64_t mask) const {
  const LayerMask& nothing = LayerMask::Nothing();
  std::string name = nothing.GetName();
  std::uint64_t value = nothing.GetValue();
  for (const LayerMask& layer : impl->layers) {
    // The layer must lie wholly in the mask; a partial overlap is passed over, so "Everything"
    // fits only a mask with all bits set.
    if ((mask & layer.GetValue()) != layer.GetValue()) {
      continue;
    }
    // "Nothing" fits every mask but leaves value at 0, so the next fitting layer still gives the
    // name. Mask 12 takes "Editor" with 4, then adds "Player" for 8, and returns "Editor" with
    // value 12.
    if (value == nothing.GetValue()) {
      name = layer.GetName();
      value = layer.GetValue();
    } else {
      value |= layer.GetValue();
    }
  }
  return LayerMask(name, value);
}

void LayerTagManager::GetLayerCopy(std::uint64_t mask, LayerMask& result) const { result = GetLayer(mask); }

void LayerTagManager::AddTag(const Tag& tag) {
  for (const Tag& registered : impl->tags) {
    if (registered.GetValue() == tag.GetValue()) {
      return;
    }
  }
  impl->tags.push_back(tag);
}

Tag LayerTagManager::GetTagByName(const char* name) const {
  // Checked first because comparing a std::string with a null pointer is undefined.
  if (name != nullptr) {
    for (const Tag& tag : impl->tags) {
      if (tag.GetName() == name) {
        return tag;
      }
    }
  }
  return Tag::Invalid();
}

Tag LayerTagManager::GetTagByValue(std::uint64_t value) const {
  for (const Tag& tag : impl->tags) {
    if (tag.GetValue() == value) {
      return tag;
    }
  }
  return Tag::Invalid();
}

const std::vector<LayerMask>& LayerTagManager::GetLayers() const { return impl->layers; }
const std::vector<Tag>& LayerTagManager::GetTags() const { return impl->tags; }

}  // namespace VorrelEngine
