#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "object/LayerMask.h"
#include "object/Tag.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

// Holds the registered layers and tags (filled from the built-in tables by Initialise), turns a
// bit mask into a named layer and looks tags up.
class LayerTagManager : public Manager {
public:
  LayerTagManager();
  ~LayerTagManager() override;

  // Created on first use with no layers or tags registered.
  static std::shared_ptr<LayerTagManager> GetLayerTagManager();

  // Registers the built-in layers and tags (skipping values already there) and logs
  // "Layer Tag Manager: Initialised successfully."; a second call adds nothing.
  bool Initialise() override;
  bool Uninitialise() override;  // does nothing; the tables stay

  // Named after the first registered layer lying wholly in the mask, holding the union of every
  // registered layer that does; "Nothing" (0) when none but "Nothing" does.
  LayerMask GetLayer(std::uint64_t mask) const;
  // Builds GetLayer(mask) in the caller's storage.
  void GetLayerCopy(std::uint64_t mask, LayerMask& result) const;

  // Appends a copy unless a registered tag already has its value.
  void AddTag(const Tag& tag);
  // The first registered tag with this name / value, else the "Invalid" tag.
  Tag GetTagByName(const char* name) const;
  Tag GetTagByValue(std::uint64_t value) const;

  const std::vector<LayerMask>& GetLayers() const;
  const std::vector<Tag>& GetTags() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
