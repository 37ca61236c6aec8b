#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTestBed.h"

namespace AssetTests {
namespace {

class FolderTreeTest : public AssetTestBed {
protected:
  void SetUp() override {
    for (const char* folder : {"Empty", "Resources/Sprites/Enemies", "ResourcesOld"}) {
      std::filesystem::create_directories(dir.Path() / folder);
    }
    Write("Top.json");  // files in the root folder give no folder
    manager.Initialise();
  }

  static std::vector<std::string> SubFolderNames(const Folder& folder) {
    std::vector<std::string> names;
    for (const auto& sub : folder.subFolders) {
      names.push_back(sub->name);
    }
    return names;
  }

  // Where an asset filed at `folderPath` lands: the folder's full name, or "" when unfiled.
  std::string FiledAt(const std::string& folderPath) {
    auto asset = std::make_shared<TestAsset>("probe");
    manager.RegisterInFolder(asset, &manager.GetFileIcon(), folderPath);
    for (auto& [key, top] : manager.GetFolders()) {
      if (std::find(top->assets.begin(), top->assets.end(), asset) != top->assets.end()) {
        return key;
      }
      for (auto& sub : top->subFolders) {
        if (std::find(sub->assets.begin(), sub->assets.end(), asset) != sub->assets.end()) {
          return key + "+" + sub->name;
        }
      }
    }
    return "";
  }
};

TEST_F(FolderTreeTest, EveryDirectoryBecomesADirectSubFolderOfItsTopLevelFolder) {
  auto& folders = manager.GetFolders();
  ASSERT_EQ(folders.size(), 2u);
  const Folder& empty = *folders.at("/Empty");  // an empty directory still gives a folder
  EXPECT_EQ(empty.name, "/Empty");
  EXPECT_TRUE(empty.subFolders.empty());
  EXPECT_EQ(empty.parent, nullptr);

  // ResourcesOld begins with the characters of /Resources, so it is filed there as "Old".
  const auto& resources = folders.at("/Resources");
  EXPECT_EQ(SubFolderNames(*resources), (std::vector<std::string>{"/Sprites", "/Sprites/Enemies", "Old"}));
  for (const auto& sub : resources->subFolders) {
    EXPECT_EQ(sub->parent, resources);
  }
}

TEST_F(FolderTreeTest, AnAssetLandsInTheFolderItsPathNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Resources/Sprites/Enemies/", "/Resources+/Sprites/Enemies"},  // JSON form, trailing "/"
      {"/Resources/Sprites/Enemies", "/Resources+/Sprites/Enemies"},   // file form
      {"/Resources/Sprites", "/Resources+/Sprites"},
      {"/Resources/", "/Resources"},
      {"/ResourcesOld", "/Resources+Old"},
      {"/Empty", "/Empty"},
      {"/Elsewhere", ""},
      {"/", ""},  // JSON assets in the root folder
      {"", ""},   // file assets in the root folder
      {"//Resources/Sprites", ""},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(FiledAt(path), expected) << path;
  }
}

TEST_F(FolderTreeTest, AnAssetIsFiledOncePerFolderAndRemovedWithItsIcon) {
  auto sprites = FindFolder("/Resources/Sprites");
  auto enemies = FindFolder("/Resources/Sprites/Enemies");
  auto asset = std::make_shared<TestAsset>("sprite");
  auto other = std::make_shared<TestAsset>("sprite");
  TextureSlot slot;
  manager.RegisterInFolder(other, &manager.GetFileIcon(), "/Resources/Sprites");
  manager.RegisterInFolder(asset, &slot, "/Resources/Sprites");
  manager.RegisterInFolder(asset, &slot, "/Resources/Sprites/");
  manager.RegisterInFolder(asset, &slot, "/Resources/Sprites/Enemies");
  EXPECT_EQ(sprites->assets, (std::vector<std::shared_ptr<Asset>>{other, asset}));
  EXPECT_EQ(sprites->icons, (std::vector<TextureSlot*>{&manager.GetFileIcon(), &slot}));
  EXPECT_EQ(enemies->assets.size(), 1u);

  // The slot is referred to, not copied.
  slot = OpaqueTexture();
  EXPECT_EQ(*sprites->icons[1], slot);

  // Removal looks under "/" + the asset's path.
  asset->path = "Resources/Sprites/";
  manager.RemoveFromFolder(asset);
  EXPECT_EQ(sprites->assets, (std::vector<std::shared_ptr<Asset>>{other}));
  EXPECT_EQ(sprites->icons, (std::vector<TextureSlot*>{&manager.GetFileIcon()}));
  EXPECT_EQ(enemies->assets.size(), 1u);

  // An asset that is not filed there: every folder answers false and nothing changes.
  for (auto& [key, top] : manager.GetFolders()) {
    EXPECT_FALSE(top->RemoveAsset(asset, "/Resources/Sprites/", ""));
  }
  EXPECT_EQ(sprites->assets.size(), 1u);
  EXPECT_EQ(enemies->assets.size(), 1u);
}

// An animation saved again with another sprite shows the new sprite's picture, and nothing
// keeps pointing into the old sprite, which may be freed.
TEST_F(FolderTreeTest, FilingAnAssetAgainPointsItsIconAtTheNewSlot) {
  auto sprites = FindFolder("/Resources/Sprites");
  auto asset = std::make_shared<TestAsset>("animation");
  auto oldSlot = std::make_unique<TextureSlot>(OpaqueTexture());
  TextureSlot newSlot = OpaqueTexture();
  manager.RegisterInFolder(asset, oldSlot.get(), "/Resources/Sprites");
  manager.RegisterInFolder(asset, &newSlot, "/Resources/Sprites/");
  oldSlot.reset();
  EXPECT_EQ(sprites->assets, (std::vector<std::shared_ptr<Asset>>{asset}));
  EXPECT_EQ(sprites->icons, (std::vector<TextureSlot*>{&newSlot}));
}

TEST_F(FolderTreeTest, ClearingEmptiesEveryFolderBelowAndAHeldFolderSurvivesEmpty) {
  auto enemies = FindFolder("/Resources/Sprites/Enemies");
  manager.RegisterInFolder(std::make_shared<TestAsset>("x"), &manager.GetFileIcon(), "/Resources/Sprites/Enemies");
  ASSERT_EQ(enemies->assets.size(), 1u);
  manager.Uninitialise();
  EXPECT_TRUE(manager.GetFolders().empty());
  EXPECT_TRUE(enemies->assets.empty());
  EXPECT_TRUE(enemies->icons.empty());
  EXPECT_EQ(enemies->name, "/Sprites/Enemies");
}

}  // namespace
}  // namespace AssetTests
