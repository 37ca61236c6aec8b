/*
 * Tests saving an asset: choosing its file name, making the folder, writing the JSON and
 * registering the result in its kind's map and in the folder tree. The fixture registers a
 * material kind and the script kinds over a temporary folder, and the tests compare the asset, the
 * disk, the maps and the log after each save. The steps run in a fixed order that the tests rely
 * on: a refused name or folder changes nothing, a folder that cannot be made leaves the asset
 * renamed, and a failed write registers nothing.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTestBed.h"
#include "scripting/LuaScript.h"

namespace AssetTests {
namespace {

namespace fs = std::filesystem;

class AssetSaveTest : public AssetTestBed {
protected:
  void SetUp() override {
    auto& registry = manager.GetKindRegistry();
    registry.RegisterStoredKind(StoredAssetKind::Material, AssetKinds::SavedAndDeletedKind<TestAsset>(Map(materials)));
    LuaScript::RegisterAssetKinds(registry);
    // Made before Initialise, so that the scan finds both folders and the tests can look them up
    // in the tree.
    for (const char* folder : {"Resources/Materials", "Resources/Scene"}) {
      fs::create_directories(dir.Path() / folder);
    }
    manager.Initialise();
  }

  std::string Read(const std::string& relative) const { return TestSupport::ReadFile(dir.Path() / relative); }
  bool Exists(const std::string& relative) const { return fs::exists(dir.Path() / relative); }
  // Lists regular files only, so a stray empty folder would not show. The order is whatever the
  // directory walk gives, which is enough for comparing an unchanged folder with itself.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      if (entry.is_regular_file()) {
        files.push_back(fs::relative(entry.path(), dir.Path()).string());
      }
    }
    return files;
  }
};

TEST_F(AssetSaveTest, ANewMaterialIsWrittenPrettyAndRegisteredAtOnce) {
  auto rock = std::make_shared<TestAsset>("Material");
  rock->name = "Rock";
  manager.SaveAssetToFile(rock, rock->name, "Resources/Materials/");
  EXPECT_EQ(rock->name, "Rock.json");
  EXPECT_EQ(rock->path, "Resources/Materials/");
  // The file is indented by four spaces and ends without a line break.
  EXPECT_EQ(Read("Resources/Materials/Rock.json"), "{\n    \"Type\": \"Material\",\n    \"Name\": \"Rock.json\"\n}");
  EXPECT_EQ(materials.at("Rock.json"), rock);
  auto folder = FindFolder("/Resources/Materials");
  ASSERT_NE(folder, nullptr);
  // Assets and icons are compared as whole lists: one save must add exactly one entry to each.
  EXPECT_EQ(folder->assets, (std::vector<std::shared_ptr<Asset>>{rock}));
  EXPECT_EQ(folder->icons, (std::vector<TextureSlot*>{&manager.GetFileIcon()}));

  // Saving again replaces the file and changes nothing in the tree.
  rock->kind = "Stone";
  // The name is already Rock.json and gets no second ending. The changed kind makes the new
  // contents differ, which proves that the file was replaced.
  manager.SaveAssetToFile(rock, rock->name, "Resources/Materials/");
  EXPECT_EQ(Read("Resources/Materials/Rock.json"), "{\n    \"Type\": \"Stone\",\n    \"Name\": \"Rock.json\"\n}");
  EXPECT_EQ(folder->assets.size(), 1u);
  EXPECT_FALSE(Exists("Resources/Materials/Rock.json.tmp"));
  // The two system lines come from the set-up, so this count has to follow if Initialise starts to
  // log more or less.
  EXPECT_TRUE(Debug::GetSystemHistory().size() == 2u && Debug::GetErrorHistory().empty());  // saving logs nothing
}

TEST_F(AssetSaveTest, TheFileNameComesFromTheNameOnlyWhenItHoldsNoJson) {
  struct Case {
    const char* assetName;
    const char* nameArgument;
    const char* expectedName;
  };
  // An argument without .json becomes the name with .json added, even over an existing name: Kept
  // turns into 1Scene.json. An argument holding .json anywhere leaves the asset's own name in
  // force, so Level.json.old gets no further ending.
  const Case cases[] = {
      {"", "Rock", "Rock.json"},
      {"Level.json.old", "Level.json.old", "Level.json.old"},
      {"Kept.json", "Other.json", "Kept.json"},  // the argument is not used further
      {"Kept", "1Scene", "1Scene.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameArgument);
    auto asset = std::make_shared<TestAsset>("Material");
    asset->name = c.assetName;
    manager.SaveAssetToFile(asset, c.nameArgument, "Resources/Scene/");
    EXPECT_EQ(asset->name, c.expectedName);
    EXPECT_TRUE(Exists(std::string("Resources/Scene/") + c.expectedName));
    EXPECT_EQ(materials.count(c.expectedName), 1u);
  }
}

TEST_F(AssetSaveTest, OneMissingFolderLevelIsCreatedAndNoMore) {
  // Resources exists, so only Created has to be made. For Missing/Deeper/ two levels are absent,
  // and then not even the first is created.
  auto made = std::make_shared<TestAsset>("Material");
  manager.SaveAssetToFile(made, "Made", "Resources/Created/");
  EXPECT_TRUE(Exists("Resources/Created/Made.json"));

  auto lost = std::make_shared<TestAsset>("Material");
  manager.SaveAssetToFile(lost, "Lost", "Missing/Deeper/");
  EXPECT_FALSE(Exists("Missing"));
  // Registration comes after the folder step, so the save stops before the map is touched. A
  // changed name is therefore no sign that the asset was saved.
  EXPECT_EQ(materials.count("Lost.json"), 0u);
  EXPECT_EQ(lost->name, "Lost.json");  // the name and path changes stay
  EXPECT_EQ(lost->path, "Missing/Deeper/");
  EXPECT_TRUE(LoggedError("Asset Error: cannot create the folder Missing/Deeper/"));
}

TEST_F(AssetSaveTest, AFailedWriteLeavesTheOldFileAndRegistersNothing) {
  // Written after the set-up's scan, so the file is on disk but not in the map, and the count of 0
  // below shows that the failed save added nothing.
  Write("Resources/Materials/Rock.json", "old contents");
  fs::create_directories(dir.Path() / "Resources/Materials/Taken.json");  // a folder where the file would go
  struct Case {
    const char* name;
    bool serializes;
  };
  // The first row fails while serializing, the second because a folder holds the target name. Both
  // must clean up the temporary file and log the same error.
  for (const Case& c : {Case{"Rock.json", false}, Case{"Taken.json", true}}) {
    SCOPED_TRACE(c.name);
    Debug::ClearHistories();
    auto asset = std::make_shared<TestAsset>("Material");
    asset->name = c.name;
    asset->serializeResult = c.serializes;
    manager.SaveAssetToFile(asset, c.name, "Resources/Materials/");
    EXPECT_EQ(materials.count(c.name), 0u);
    EXPECT_FALSE(Exists(std::string("Resources/Materials/") + c.name + ".tmp"));
    EXPECT_TRUE(LoggedError(std::string("Asset Error: failed to write Resources/Materials/") + c.name));
  }
  // Serializing failed, but the earlier file was neither emptied nor half written.
  EXPECT_EQ(Read("Resources/Materials/Rock.json"), "old contents");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "Resources/Materials/Taken.json"));
}

// These checks come before any change to the asset, so its name and path stay as they were, unlike
// after a folder that cannot be created. The name is checked with .json already added, as the
// messages show. A backslash is refused as well as a slash, even on systems where it is an
// ordinary character in a file name.
TEST_F(AssetSaveTest, NamesAndFoldersThatWouldLeaveTheirFolderAreRefused) {
  struct Case {
    const char* name;
    const char* folder;
    const char* error;
  };
  const Case cases[] = {
      {"../Evil", "Resources/Materials/", "cannot save under the name ../Evil.json"},
      {"Sub/Evil", "Resources/Materials/", "cannot save under the name Sub/Evil.json"},
      {"Back\\Evil", "Resources/Materials/", "cannot save under the name Back\\Evil.json"},
      {"/tmp/Evil", "Resources/Materials/", "cannot save under the name /tmp/Evil.json"},
      {"Evil", "../", "cannot save into the folder ../"},
      {"Evil", "Resources/../../", "cannot save into the folder Resources/../../"},
      {"Evil", "/tmp/", "cannot save into the folder /tmp/"},
  };
  // Taken once before all rows, so a file left by any one of them shows in the comparison after
  // the loop.
  const auto before = AllFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::ClearHistories();
    auto asset = std::make_shared<TestAsset>("Material");
    asset->name = "Untouched";
    manager.SaveAssetToFile(asset, c.name, c.folder);
    EXPECT_TRUE(LoggedError(std::string("Asset Error: ") + c.error));
    EXPECT_EQ(asset->name, "Untouched");
    EXPECT_EQ(asset->path, "");
  }
  EXPECT_EQ(AllFiles(), before);
  EXPECT_TRUE(materials.empty());
  // The list above covers only the working directory, so the place that ../ leads to needs its own
  // check.
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "Evil.json"));

  // Dots inside a name leave no folder.
  auto dotted = std::make_shared<TestAsset>("Material");
  EXPECT_TRUE(manager.SaveAssetToFile(dotted, "My..Rock", "Resources/Materials/"));
  EXPECT_TRUE(Exists("Resources/Materials/My..Rock.json"));
  EXPECT_EQ(materials.count("My..Rock.json"), 1u);
}

TEST_F(AssetSaveTest, KindsAreTriedInOrderAndOtherKindsAreWrittenButNotRegistered) {
  // A derived class that two kinds would take goes to the first of them: materials before sprites.
  AssetMap<TestAssetB> derived;
  // The kind keeps a reference to the map local to this test, so the manager may use it only while
  // the test body runs.
  manager.GetKindRegistry().RegisterStoredKind(
      StoredAssetKind::Sprite,
      AssetKinds::SavedAndDeletedKind<TestAssetB>([&derived](AssetManager&) -> AssetMap<TestAssetB>& { return derived; }));
  auto sprite = std::make_shared<TestAssetB>("Sprite");
  // The sprite fits both kinds, and the search stops at the first match, so only the material map
  // receives it.
  manager.SaveAssetToFile(sprite, "Hero", "Resources/Materials/");
  EXPECT_EQ(materials.count("Hero.json"), 1u);
  EXPECT_EQ(derived.count("Hero.json"), 0u);

  auto script = std::make_shared<LuaScript>("AI");
  manager.SaveAssetToFile(script, "AI", "Resources/Scene/");
  // A script writes no members of its own here, yet it is still registered under the name with
  // .json added.
  EXPECT_EQ(Read("Resources/Scene/AI.json"), "{}");
  EXPECT_EQ(manager.GetLuaScripts().at("AI.json"), script);

  // A plain asset matches no registered kind: its file is written, but it enters neither a map nor
  // the folder tree.
  auto plain = std::make_shared<Asset>();
  manager.SaveAssetToFile(plain, "Plain", "Resources/Scene/");
  EXPECT_EQ(Read("Resources/Scene/Plain.json"), "{}");
  EXPECT_TRUE(FindFolder("/Resources/Scene")->assets.size() == 1u);  // only the script
}

}  // namespace
}  // namespace AssetTests
