/*
 * Implements a tag as a name and number in an Impl that each copy owns alone. Comparison uses the
 * number only. Building a tag from a name asks LayerTagManager for a registered one, while the
 * built-in table is made from explicit pairs and needs no look-up.
 */
#include "object/Tag.h"

#include "object/LayerTagManager.h"

namespace VorrelEngine {

struct Tag::Impl {
  std::string name;
  std::uint64_t value = 0;
};

Tag::Tag() : impl(std::make_unique<Impl>()) {}

// Finds only tags registered by then, so the manager must be initialised first.
Tag::Tag(const char* name) : Tag(LayerTagManager::GetLayerTagManager()->GetTagByName(name)) {}

Tag::Tag(const std::string& name, std::uint64_t value) : impl(std::make_unique<Impl>()) {
  impl->name = name;
  impl->value = value;
}

Tag::Tag(const Tag& other) : impl(std::make_unique<Impl>(*other.impl)) {}

Tag& Tag::operator=(const Tag& other) {
  if (this != &other) {
    *impl = *other.impl;
  }
  return *this;
}

Tag::~Tag() = default;

std::string Tag::GetName() const { return impl->name; }

// A null name is stored as an empty one.
void Tag::SetName(const char* name) { impl->name = name ? name : ""; }

std::uint64_t Tag::GetValue() const { return impl->value; }

bool Tag::operator==(const Tag& other) const { return impl->value == other.impl->value; }

const std::vector<Tag>& Tag::BuiltInTags() {
  static const std::vector<Tag> tags = {
      Tag("Untagged", 0),      Tag("Player", 1),        Tag("Enemy", 2),
      Tag("Environment", 3),   Tag("Objects", 4),       Tag("UI", 5),
      Tag("FirstButton", 6),   Tag("Ship", 7),          Tag("EnemyBullet", 8),
      Tag("Shield", 9),        Tag("PlayerBullet", 10), Tag("SpawnShooter", 12),
      Tag("SpawnShield", 13),  Tag("SpawnLatcher", 14), Tag("EnemyShield", 15),
      Tag("Boss", 16),         Tag("SpawnBooster", 17), Tag("SpawnHomer", 18),
      Tag("Boss2", 19),
  };
  return tags;
}

// Relies on "Untagged" staying first in the table.
const Tag& Tag::Untagged() { return BuiltInTags().front(); }

const Tag& Tag::Invalid() {
  // Shares the value 0 with "Untagged", so the two compare equal; only the name tells a failed
  // look-up apart.
  static const Tag invalid("Invalid", 0);
  return invalid;
}

}  // namespace VorrelEngine
