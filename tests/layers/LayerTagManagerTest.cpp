/*
 * Fixes the contents and look-up rules of the layer and tag registry, and the behaviour of the
 * small values it hands out. Most tests build a manager of their own, which is empty until
 * Initialise fills its tables. Tags made from a bare name read the process-wide manager instead,
 * so their fixture initialises that one first. Layers are bit masks that can be united or
 * intersected, while tags are plain numbers; both carry a name that plays no part in comparing
 * them.
 */
#include "object/LayerTagManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

constexpr std::uint64_t AllBits = std::numeric_limits<std::uint64_t>::max();

// Turns layers or tags into name and value pairs, so that one comparison covers a whole table, its
// order included.
template <typename T>
std::vector<std::pair<std::string, std::uint64_t>> Entries(const std::vector<T>& list) {
  std::vector<std::pair<std::string, std::uint64_t>> entries;
  for (const T& item : list) {
    entries.emplace_back(item.GetName(), item.GetValue());
  }
  return entries;
}

TEST(LayerTagManager, StartsEmptyAndInitialiseRegistersTheBuiltInTables) {
  // The histories are shared by the whole process; without clearing them, messages of earlier
  // tests would upset the count of one below.
  Debug::ClearHistories();
  LayerTagManager manager;
  EXPECT_EQ(manager.GetName(), "LayerTag Manager");
  EXPECT_FALSE(manager.IsProfiling());
  EXPECT_TRUE(manager.GetLayers().empty());
  EXPECT_TRUE(manager.GetTags().empty());

  EXPECT_TRUE(manager.Initialise());
  EXPECT_EQ(Entries(manager.GetLayers()),
            (std::vector<std::pair<std::string, std::uint64_t>>{{"Everything", AllBits},
                                                                {"Nothing", 0},
                                                                {"Default", 1},
                                                                {"Editor", 4},
                                                                {"Player", 8},
                                                                {"Enemy", 16},
                                                                {"UI", 32},
                                                                {"Minimap", 64}}));
  EXPECT_EQ(Entries(manager.GetTags()),
            (std::vector<std::pair<std::string, std::uint64_t>>{
                {"Untagged", 0},       {"Player", 1},       {"Enemy", 2},        {"Environment", 3},
                {"Objects", 4},        {"UI", 5},           {"FirstButton", 6},  {"Ship", 7},
                {"EnemyBullet", 8},    {"Shield", 9},       {"PlayerBullet", 10}, {"SpawnShooter", 12},
                {"SpawnShield", 13},   {"SpawnLatcher", 14}, {"EnemyShield", 15}, {"Boss", 16},
                {"SpawnBooster", 17},  {"SpawnHomer", 18},  {"Boss2", 19}}));
  ASSERT_EQ(Debug::GetSystemHistory().size(), 1u);
  EXPECT_EQ(Debug::GetSystemHistory()[0], "[SYSTEM_DEBUG] Layer Tag Manager: Initialised successfully.");

  // A second Initialise must not add the entries again, and Uninitialise leaves the tables filled.
  EXPECT_TRUE(manager.Initialise());
  EXPECT_EQ(manager.GetLayers().size(), 8u);
  EXPECT_EQ(manager.GetTags().size(), 19u);
  EXPECT_TRUE(manager.Uninitialise());
  EXPECT_EQ(manager.GetTags().size(), 19u);
  Debug::ClearHistories();
}

TEST(LayerTagManager, AccessorCreatesOneInstance) {
  auto a = LayerTagManager::GetLayerTagManager();
  EXPECT_EQ(a, LayerTagManager::GetLayerTagManager());
}

struct LayerCase {
  std::uint64_t mask;
  const char* name;
  std::uint64_t value;
};

TEST(LayerTagManager, GetLayerNamesTheFirstLayerInTheMaskAndUnitesThemAll) {
  LayerTagManager manager;
  manager.Initialise();
  // The value keeps only bits that belong to a registered layer. 127 loses the unregistered bit 2
  // and gives 125, named after Default, the lowest one. 6 keeps just 4, so it is Editor. 128
  // matches nothing. The full mask is Everything, but without bit 1 it falls to 4 + 8 + 16 + 32 +
  // 64 = 124.
  const LayerCase cases[] = {
      {9, "Default", 9},        {12, "Editor", 12},        {8, "Player", 8},
      {0, "Nothing", 0},        {2, "Nothing", 0},         {128, "Nothing", 0},
      {129, "Default", 1},      {1, "Default", 1},         {6, "Editor", 4},
      {127, "Default", 125},    {AllBits, "Everything", AllBits}, {AllBits - 1, "Editor", 124},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.mask);
    LayerMask layer = manager.GetLayer(c.mask);
    EXPECT_EQ(layer.GetName(), c.name);
    EXPECT_EQ(layer.GetValue(), c.value);
    // The stale name and value show that both are overwritten, also when the result is Nothing.
    LayerMask copy("stale", 77);
    manager.GetLayerCopy(c.mask, copy);
    EXPECT_EQ(copy.GetName(), c.name);
    EXPECT_EQ(copy.GetValue(), c.value);
  }
  // Without Initialise no layer is known, so even a mask of common bits gives Nothing.
  LayerTagManager empty;
  EXPECT_EQ(empty.GetLayer(9).GetName(), "Nothing");
  EXPECT_EQ(empty.GetLayer(9).GetValue(), 0u);
}

TEST(LayerTagManager, AddTagSkipsValuesAlreadyRegistered) {
  LayerTagManager manager;
  manager.Initialise();
  // Value 5 belongs to UI already, so the new name is dropped. Value 20 is free and goes to the
  // end of the list.
  manager.AddTag(Tag("Menu", 5));
  EXPECT_EQ(manager.GetTags().size(), 19u);
  EXPECT_EQ(manager.GetTagByValue(5).GetName(), "UI");
  manager.AddTag(Tag("Pickup", 20));
  ASSERT_EQ(manager.GetTags().size(), 20u);
  EXPECT_EQ(manager.GetTags().back().GetName(), "Pickup");
}

TEST(LayerTagManager, TagLookUpsFallBackToInvalid) {
  LayerTagManager manager;
  manager.Initialise();
  struct Case {
    std::uint64_t value;
    const char* name;
  };
  // 11 is a gap in the built-in table, between 10 and 12, and 99 lies beyond its end; both fall
  // back to Invalid.
  const Case byValue[] = {{0, "Untagged"}, {3, "Environment"}, {19, "Boss2"}, {11, "Invalid"}, {99, "Invalid"}};
  for (const Case& c : byValue) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(manager.GetTagByValue(c.value).GetName(), c.name);
  }
  EXPECT_EQ(manager.GetTagByName("Ship").GetValue(), 7u);
  // This is only the tail of the registered SpawnLatcher, so a partial match does not count.
  EXPECT_EQ(manager.GetTagByName("Latcher").GetName(), "Invalid");
  EXPECT_EQ(manager.GetTagByName(nullptr).GetName(), "Invalid");
}

// Tags made by name read the process's registry.
class TagByName : public ::testing::Test {
protected:
  void SetUp() override {
    // Earlier tests may have filled this shared registry; initialising it again adds no
    // duplicates.
    LayerTagManager::GetLayerTagManager()->Initialise();
    Debug::ClearHistories();
  }
};

TEST_F(TagByName, FindsTheRegisteredTagWithExactlyThatName) {
  struct Case {
    const char* name;
    const char* expectedName;
    std::uint64_t value;
  };
  // Case matters, and a prefix such as Play does not find Player.
  const Case cases[] = {
      {"Player", "Player", 1}, {"player", "Invalid", 0}, {"Play", "Invalid", 0},
      {"", "Invalid", 0},      {"Boss2", "Boss2", 19},   {"Untagged", "Untagged", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tag tag(c.name);
    EXPECT_EQ(tag.GetName(), c.expectedName);
    EXPECT_EQ(tag.GetValue(), c.value);
  }
}

TEST_F(TagByName, TagsCompareByValueOnly) {
  // An unknown name gives the Invalid tag, whose value is 0, the same as that of Untagged, so the
  // two compare equal.
  EXPECT_TRUE(Tag("Untagged") == Tag("NoSuchTag"));
  EXPECT_FALSE(Tag("Player") == Tag("Enemy"));
  // Renaming touches this tag alone. The registry keeps Player and does not learn Hero, as the
  // last two look-ups show.
  Tag renamed("Player");
  renamed.SetName("Hero");
  EXPECT_EQ(renamed.GetName(), "Hero");
  EXPECT_EQ(renamed.GetValue(), 1u);
  EXPECT_TRUE(renamed == Tag("Player"));
  EXPECT_EQ(Tag("Hero").GetName(), "Invalid");
  EXPECT_EQ(Tag("Player").GetName(), "Player");
}

TEST(TagAndLayerValues, CopiesAreDeep) {
  Tag original("Enemy", 2);
  Tag copy(original);
  copy.SetName("Foe");
  EXPECT_EQ(original.GetName(), "Enemy");
  Tag assigned;
  EXPECT_EQ(assigned.GetName(), "");
  EXPECT_EQ(assigned.GetValue(), 0u);
  // The copy is renamed after the assignment, so a name shared between the two would show up as
  // Other.
  assigned = copy;
  copy.SetName("Other");
  EXPECT_EQ(assigned.GetName(), "Foe");
  EXPECT_EQ(assigned.GetValue(), 2u);

  LayerMask layer = LayerMask::Default();
  // Renaming a layer obtained from Default must not change what Default returns next time.
  layer.SetName("Renamed");
  EXPECT_EQ(LayerMask::Default().GetName(), "Default");
  EXPECT_TRUE(layer == LayerMask::Default());
}

TEST(TagAndLayerValues, LayerAndGivesAnUnnamedIntersection) {
  LayerMask both = LayerMask::Everything() & LayerMask("Player", 8);
  EXPECT_EQ(both.GetName(), "");
  EXPECT_EQ(both.GetValue(), 8u);
  // Default is 1 and Editor is 4, so they have no bit in common and the intersection is 0.
  EXPECT_EQ((LayerMask::Default() & LayerMask::Editor()).GetValue(), 0u);
  EXPECT_EQ(LayerMask::Nothing().GetName(), "Nothing");
  EXPECT_EQ(Tag::Untagged().GetName(), "Untagged");
  EXPECT_EQ(Tag::Invalid().GetName(), "Invalid");
  EXPECT_EQ(Tag::Invalid().GetValue(), 0u);
}

}  // namespace
