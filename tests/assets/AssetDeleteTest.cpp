/*
 * Tests what deleting an asset does to the three places that know it: the map of its kind, the
 * folder tree and the disk. The fixture registers the kinds, writes one file for each and lets the
 * manager scan them. The tests then delete assets and compare all three places with the log.
 * Unregistering and removing the file succeed or fail separately, so an asset can be gone from its
 * map while its file remains.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AssetTestBed.h"
#include "scripting/LuaScript.h"

namespace AssetTests {
namespace {

namespace fs = std::filesystem;

class AssetDeleteTest : public AssetTestBed {
protected:
  // The kinds and files must be in place before Initialise, whose scan fills the maps that the
  // tests read with at().
  void SetUp() override {
    auto& registry = manager.GetKindRegistry();
    RegisterTextureKinds();
    RegisterFileKind(AssetFileType::Font, "font", fonts);
    RegisterJsonKind("Prefab", 2, prefabs);
    registry.RegisterStoredKind(StoredAssetKind::Prefab, StoredTestKind("Prefab", prefabs));
    registry.RegisterStoredKind(StoredAssetKind::Font, StoredTestKind("font", fonts));
    LuaScript::RegisterAssetKinds(registry);
    Write("Boot.lua");
    Write("Resources/Fonts/Title.ttf");
    Write("Resources/LuaScripts/Player.lua");
    Write("Resources/Prefabs/Enemy.json", R"({"Type": "Prefab", "Name": "Enemy.json"})");
    Write("Resources/Textures/Ship.png");
    manager.Initialise();
  }

  // Looks only in the direct subfolders of each top folder. An asset held by a top folder itself,
  // or deeper down, counts as not filed.
  bool Filed(const std::shared_ptr<Asset>& asset) {
    for (auto& [key, top] : manager.GetFolders()) {
      for (auto& sub : top->subFolders) {
        if (std::find(sub->assets.begin(), sub->assets.end(), asset) != sub->assets.end()) {
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(AssetDeleteTest, DeletionUnregistersByKindThenRemovesTheFile) {
  struct Case {
    const char* key;
    AssetMap<TestAsset>* testMap;  // null: a script in the manager's own map
    const char* file;
    const char* line;
    bool keepsMapEntry;
    bool staysFiled;
  };
  // Only where the file is really removed does the asset leave its folder. A failed removal leaves
  // it filed, though a font or script has already lost its map entry.
  const Case cases[] = {
      {"Enemy.json", &prefabs, "Resources/Prefabs/Enemy.json", "Deleted Asset: Resources/Prefabs/Enemy.json", false, false},
      // File-form paths lack the "/" before the name, so the file is not found.
      {"Title.ttf", &fonts, "Resources/Fonts/Title.ttf", "Fail to delete Asset: Resources/FontsTitle.ttf", false, true},
      {"Ship.png", &textures, "Resources/Textures/Ship.png", "Fail to delete Asset: Resources/TexturesShip.png", true, true},
      {"Player.lua", nullptr, "Resources/LuaScripts/Player.lua", "Fail to delete Asset: Resources/LuaScriptsPlayer.lua",
       false, true},
      // In the root folder the path is empty, so the file is found.
      {"Boot.lua", nullptr, "", "Deleted Asset: Boot.lua", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Debug::ClearHistories();
    // This pointer keeps the asset alive after its map entry is erased, so the folder search below
    // can still compare it.
    std::shared_ptr<Asset> asset;
    if (c.testMap != nullptr) {
      asset = c.testMap->at(c.key);
    } else {
      asset = manager.GetLuaScripts().at(c.key);
    }
    // Filed can miss an asset even before deletion, so the state afterwards is judged against this
    // one.
    const bool wasFiled = Filed(asset);
    manager.DeleteAsset(asset);
    // Compares the whole history, so one deletion must log exactly one line.
    EXPECT_EQ(Debug::GetSystemHistory(), std::vector<std::string>{std::string("[SYSTEM_DEBUG] ") + c.line});
    const std::size_t entries = c.testMap != nullptr ? c.testMap->count(c.key) : manager.GetLuaScripts().count(c.key);
    EXPECT_EQ(entries, c.keepsMapEntry ? 1u : 0u);
    EXPECT_EQ(Filed(asset), wasFiled && c.staysFiled);
    if (*c.file != '\0') {
      // A line starting with F is a failed deletion, after which the file must still be there.
      EXPECT_EQ(fs::exists(dir.Path() / c.file), c.line[0] == 'F');
    }
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "Boot.lua"));
}

TEST_F(AssetDeleteTest, AHolderKeepsADeletedPrefab) {
  std::shared_ptr<TestAsset> held = prefabs.at("Enemy.json");
  manager.DeleteAsset(held);
  EXPECT_TRUE(prefabs.empty());
  EXPECT_EQ(held->name, "Enemy.json");
  EXPECT_FALSE(fs::exists(dir.Path() / "Resources/Prefabs/Enemy.json"));
}

TEST_F(AssetDeleteTest, ANameOrFolderThatWouldLeaveTheWorkingDirectoryDeletesNothing) {
  Write("../outside.json", "keep me");  // beside the working directory
  const fs::path outside = dir.Path().parent_path() / "outside.json";
  struct Case {
    const char* name;
    const char* path;
  };
  // The rows leave by a parent step in the name, by two parent steps in the folder, and by an
  // absolute path: the last one joins to /..outside.json.
  for (const Case& c : {Case{"../outside.json", "Resources/Prefabs/"}, Case{"outside.json", "Resources/../../"},
                        Case{"outside.json", "/.."}}) {
    SCOPED_TRACE(std::string(c.path) + c.name);
    Debug::ClearHistories();
    auto asset = std::make_shared<TestAsset>("Prefab");
    asset->name = c.name;
    asset->path = c.path;
    // Entered by hand, so that there is something to unregister when the file part is refused.
    prefabs[c.name] = asset;
    manager.DeleteAsset(asset);
    EXPECT_EQ(prefabs.count(c.name), 0u);  // unregistered all the same
    EXPECT_TRUE(LoggedError(std::string("Asset Error: refusing to delete ") + c.path + c.name));
    EXPECT_EQ(TestSupport::ReadFile(outside), "keep me");
  }
  // The file lies outside the temporary folder, so the test removes it itself.
  fs::remove(outside);
}

// With an empty name the joined path is the folder itself. The folder has to be empty for this
// test to mean anything, because the standard library's remove deletes empty directories but fails
// on full ones.
TEST_F(AssetDeleteTest, AFolderIsNeverRemovedInAnAssetsPlace) {
  fs::create_directories(dir.Path() / "Resources/Fonts/Empty");
  auto font = std::make_shared<TestAsset>("font");  // a font made from JSON has an empty name
  font->path = "Resources/Fonts/Empty/";
  manager.DeleteAsset(font);
  EXPECT_TRUE(LoggedSystem("[SYSTEM_DEBUG] Fail to delete Asset: Resources/Fonts/Empty/"));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "Resources/Fonts/Empty"));
}

}  // namespace
}  // namespace AssetTests
