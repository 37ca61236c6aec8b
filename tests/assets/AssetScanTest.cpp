/*
 * Loads a small tree of asset files through an AssetManager and checks which files become assets,
 * under which key, name and path, in which order and with which icon. SetUp in AssetScanTest
 * registers the kinds, writes the tree and runs the first load, so the test bodies start from a
 * finished load and read the bed's maps, event list, logs and folders. The last three tests do
 * without that tree: two write their own files, and one looks at a bare script and a fresh
 * manager.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTestBed.h"
#include "scripting/LuaScript.h"

namespace AssetTests {
namespace {

// Each test gets a new directory and manager, so it may reload or shut down freely. A file added
// to the tree can upset several exact expectations: a sprite file may add a "read Sprite" event,
// and a script changes the count of 3.
class AssetScanTest : public AssetTestBed {
protected:
  void SetUp() override {
    // The bed starts with an empty registry and a scan passes over files of unregistered kinds, so
    // the registrations must come before Initialise.
    RegisterTextureKinds();
    RegisterFileKind(AssetFileType::AudioClip, "audio", audioClips, true);
    RegisterFileKind(AssetFileType::Font, "font", fonts);
    RegisterShaderKind();
    RegisterJsonKind("Sprite", 0, sprites);
    RegisterJsonKind("Animation", 1, animations);
    RegisterJsonKind("Prefab", 2, prefabs);
    LuaScript::RegisterAssetKinds(manager.GetKindRegistry());
    manager.GetKindRegistry().RegisterTransformRelinker([this] { events.push_back("relink"); });

    Write("Readme.ini", "[x]");
    Write("Boot.lua", "-- boot");
    Write("Shadow.dds.bak");
    Write("Level.backup.json", R"({"Type": "Sprite", "Name": "Level"})");
    Write("Resources/Animations/Walk.json", R"({"Type": "Animation", "Name": "Walk"})");
    Write("Resources/Audio/Music.wav");
    Write("Resources/Audio/Music.ogg");
    Write("Resources/Audio/Theme.mp3");
    Write("Resources/Audio/Voice.Wav");
    Write("Resources/Fonts/Title.ttf");
    Write("Resources/LuaScripts/Brain.json", R"({"Type": "LuaScript", "Extra": [1, {"a": 2}]})");
    Write("Resources/LuaScripts/Player.lua", "-- player");
    Write("Resources/Prefabs/Enemy.json", R"({"Type": "Prefab", "Name": "Enemy"})");
    Write("Resources/Shaders/Glow.shader");
    Write("Resources/Shaders/Old/ShapeFragment.shader");
    Write("Resources/Shaders/ShapeFragment.shader");
    Write("Resources/Shaders/ShapeVertex.shader");
    Write("Resources/Shaders/Unlit2DFragment.shader");
    Write("Resources/Shaders/Unlit2DGeometry.shader");
    Write("Resources/Shaders/Unlit2DVertex.shader");
    Write("Resources/Sprites/BadShip.json", R"({"Type": "Sprite", "Name": "Bad", "Speed": 3})");
    // No comma follows "Broken", so reading stops before "Rows" and rows stays 0.
    Write("Resources/Sprites/Broken.json", R"({"Type": "Sprite", "Name": "Broken" "Rows": 5})");
    Write("Resources/Sprites/Early.json", R"({"Name": "Early", "Type": "Sprite", "Rows": 4})");
    Write("Resources/Sprites/NotObject.json", R"([{"Type": "Sprite"}])");
    Write("Resources/Sprites/Ship.json", R"({"Type": "Sprite", "Name": "Ship", "Rows": 2, "Columns": 3})");
    Write("Resources/Sprites/Ship.png");
    Write("Resources/Sprites/Truncated.json", R"({"Type": "Sprite")");
    Write("Resources/Sprites/Unknown.json", R"({"Type": "Mesh", "Name": "Grid"})");
    Write("Resources/Textures/File.dds");
    Write("Resources/Textures/Ship.PNG");
    Write("Resources/Textures/Ship.jpeg");
    Write("Resources/Textures/Ship.jpg");
    Write("Resources/Textures/Ship.mp4");
    Write("Resources/Textures/Ship.png");
    std::filesystem::create_directories(dir.Path() / "Resources/Empty");
    manager.Initialise();
  }

  // Every test-kind asset by the file it came from.
  std::map<std::string, std::pair<std::string, std::shared_ptr<TestAsset>>> LoadedFiles() {
    std::map<std::string, std::pair<std::string, std::shared_ptr<TestAsset>>> loaded;
    // Shaders and JSON assets are left out because the bed makes them without a file path: they
    // would all collapse into one entry under "".
    for (auto* map : {&textures, &audioClips, &fonts}) {
      for (auto& [key, asset] : *map) {
        loaded[asset->fullPath] = {key, asset};
      }
    }
    return loaded;
  }
};

TEST_F(AssetScanTest, EachFileIsLoadedByItsExtensionOrPassedOver) {
  struct Case {
    const char* file;
    const char* kind;  // "" when the file is passed over
    const char* key;
    const char* path;
  };
  // Ship.PNG is no duplicate of Ship.png, since the names differ in case; its extension is what
  // rules it out. The second Ship.png has an accepted extension, but isStored finds its name
  // already in the manager's texture map.
  const Case cases[] = {
      {"Resources/Sprites/Ship.png", "image", "Ship.png", "/Resources/Sprites"},
      {"Resources/Textures/Ship.png", "", "", ""},  // the same name found again
      {"Resources/Textures/Ship.jpg", "image", "Ship.jpg", "/Resources/Textures"},
      {"Resources/Textures/Ship.PNG", "", "", ""},
      {"Resources/Textures/Ship.jpeg", "", "", ""},
      {"Resources/Textures/Ship.mp4", "", "", ""},
      {"Resources/Textures/File.dds", "dds", "File.dds", "/Resources/Textures"},
      {"Shadow.dds.bak", "", "", ""},
      {"Resources/Audio/Music.wav", "audio", "Music.wav", "/Resources/Audio"},
      {"Resources/Audio/Music.ogg", "audio", "Music.ogg", "/Resources/Audio"},
      {"Resources/Audio/Theme.mp3", "audio", "Theme.mp3", "/Resources/Audio"},
      {"Resources/Audio/Voice.Wav", "audio", "Voice.Wav", "/Resources/Audio"},  // any word character before "av"
      {"Resources/Fonts/Title.ttf", "font", "Title.ttf", "/Resources/Fonts"},
  };
  auto loaded = LoadedFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto found = loaded.find(Full(c.file));
    if (*c.kind == '\0') {
      EXPECT_EQ(found, loaded.end());
      continue;
    }
    ASSERT_NE(found, loaded.end());
    EXPECT_EQ(found->second.first, c.key);
    EXPECT_EQ(found->second.second->kind, c.kind);
    EXPECT_EQ(found->second.second->name, c.key);
    EXPECT_EQ(found->second.second->path, c.path);
  }
  // Eight rows name a kind, so an equal count means that no file outside the table was loaded as a
  // texture, sound or font.
  EXPECT_EQ(loaded.size(), 8u);

  // Ini files are only recorded; JSON files by the text after the last "." only.
  EXPECT_EQ(manager.GetIniFiles(), (std::map<std::string, std::string>{{"Readme.ini", Full("Readme.ini")}}));
  ASSERT_EQ(sprites.count("Level.backup.json"), 1u);
  EXPECT_EQ(sprites.at("Level.backup.json")->path, "");
}

TEST_F(AssetScanTest, JsonFilesAreReadByTheirTypeKey) {
  struct Case {
    const char* file;
    bool stored;
    const char* name;
    int rows;
    int columns;
    // Keys in the order Deserialize received them; each is recorded before its value is read.
    std::vector<std::string> seenKeys;
  };
  const Case cases[] = {
      {"Ship.json", true, "Ship", 2, 3, {"Name", "Rows", "Columns"}},
      {"Early.json", true, "", 4, 0, {"Rows"}},            // keys before "Type" are never seen
      {"Truncated.json", true, "", 0, 0, {}},              // breaks off after its kind: a default asset
      {"Broken.json", true, "Broken", 0, 0, {"Name"}},     // a syntax error keeps the last key's result
      {"BadShip.json", false, "", 0, 0, {}},               // a refused key fails the asset
      {"NotObject.json", false, "", 0, 0, {}},
      {"Unknown.json", false, "", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto found = sprites.find(c.file);
    ASSERT_EQ(found != sprites.end(), c.stored);
    if (!c.stored) {
      continue;
    }
    const TestAsset& sprite = *found->second;
    EXPECT_EQ(sprite.name, c.name);
    EXPECT_EQ(sprite.rows, c.rows);
    EXPECT_EQ(sprite.columns, c.columns);
    EXPECT_EQ(sprite.seenKeys, c.seenKeys);
    // Set by the last callback given to JsonKind, so the truncated and broken files went through
    // the finishing step too.
    EXPECT_TRUE(sprite.finished);
    // JSON assets get a path with a trailing "/" and no leading one, where file assets beside them
    // get "/Resources/Sprites".
    EXPECT_EQ(sprite.path, "Resources/Sprites/");
  }
  EXPECT_TRUE(LoggedSystem("[SYSTEM_DEBUG] Failure to Load Sprite: BadShip.json"));
  EXPECT_EQ(animations.at("Walk.json")->path, "Resources/Animations/");
  EXPECT_EQ(prefabs.at("Enemy.json")->name, "Enemy");
}

// An event is pushed when an asset is made, before its keys are read, so BadShip counts although
// it is refused later, while NotObject and Unknown add nothing. The six sprite strings are equal,
// so the comparison proves their number and the order of the passes, not the order of the files.
TEST_F(AssetScanTest, LaterPassesWaitForEarlierOnesAndParentsAreRelinkedLast) {
  const std::vector<std::string> expected = {
      // BadShip, Broken, Early, Level.backup, Ship and Truncated, in file-name order
      "read Sprite in pass 0", "read Sprite in pass 0", "read Sprite in pass 0",
      "read Sprite in pass 0", "read Sprite in pass 0", "read Sprite in pass 0",
      "read Animation in pass 1", "read Prefab in pass 2", "relink",
  };
  EXPECT_EQ(events, expected);
}

TEST_F(AssetScanTest, ShaderStagesAreCollectedByName) {
  // Seven stage files give two shaders: Unlit2D from three stages, and Shape from a vertex and a
  // fragment stage. Glow is not stored.
  ASSERT_EQ(shaders.size(), 2u);
  const TestAsset& unlit = *shaders.at("Unlit2D.shader");
  EXPECT_EQ(unlit.kind, "three-stage");
  EXPECT_EQ(unlit.name, "Unlit2D.shader");
  EXPECT_EQ(unlit.path, "/Resources/Shaders");
  EXPECT_EQ(unlit.stages.vertexPath, Full("Resources/Shaders/Unlit2DVertex.shader"));
  EXPECT_EQ(unlit.stages.fragmentPath, Full("Resources/Shaders/Unlit2DFragment.shader"));
  EXPECT_EQ(unlit.stages.geometryPath, Full("Resources/Shaders/Unlit2DGeometry.shader"));

  // The last stage file found wins: Shaders/Old is walked before Shaders/ShapeFragment.shader.
  const TestAsset& shape = *shaders.at("Shape.shader");
  EXPECT_EQ(shape.kind, "two-stage");
  EXPECT_EQ(shape.stages.fragmentPath, Full("Resources/Shaders/ShapeFragment.shader"));

  // A bare name is a vertex stage with no fragment stage.
  EXPECT_TRUE(LoggedSystem("[SYSTEM_DEBUG] Incomplete Shader: Glow.shader"));
}

TEST_F(AssetScanTest, ScriptsRunFromPathsInsideTheWorkingDirectory) {
  auto& scripts = manager.GetLuaScripts();
  ASSERT_EQ(scripts.size(), 3u);
  const LuaScript& player = *scripts.at("Player.lua");
  EXPECT_EQ(player.name, "Player.lua");
  EXPECT_EQ(player.path, "/Resources/LuaScripts");
  // Relative to the working directory and without a leading "/", unlike path and the full paths
  // kept for shader stages.
  EXPECT_EQ(player.filePath, "Resources/LuaScripts/Player.lua");

  const LuaScript& boot = *scripts.at("Boot.lua");
  EXPECT_EQ(boot.path, "");
  EXPECT_EQ(boot.filePath, "Boot.lua");

  // A JSON script takes no keys of its own, whatever the file holds.
  const LuaScript& brain = *scripts.at("Brain.json");
  // The name stays at the constructor's default, so it differs from the map key "Brain.json".
  EXPECT_EQ(brain.name, "luaScript");
  EXPECT_EQ(brain.filePath, "");
  EXPECT_EQ(brain.path, "Resources/LuaScripts/");
  EXPECT_EQ(brain.Script, nullptr);
  EXPECT_EQ(manager.GetLuaScript("Player.lua"), scripts.at("Player.lua"));
  EXPECT_EQ(manager.GetLuaScript("Missing.lua"), nullptr);
}

TEST_F(AssetScanTest, IconSlotsAreReferencesToTheirTextures) {
  // Assets and icons of a folder run in parallel, so index i means the same entry in both. The
  // slot's address is returned, not its texture, because the checks ask which slot an entry refers
  // to, even when that slot is empty.
  auto iconOf = [this](const std::string& folder, const std::string& name) -> TextureSlot* {
    auto f = FindFolder(folder);
    // ASSERT_NE needs a function returning void, so a missing folder is only reported here, and
    // the "f &&" in the loop keeps it from reading through null.
    EXPECT_NE(f, nullptr) << folder;
    for (std::size_t i = 0; f && i < f->assets.size(); ++i) {
      if (f->assets[i]->name == name) {
        return f->icons[i];
      }
    }
    ADD_FAILURE() << name << " is not filed in " << folder;
    return nullptr;
  };
  EXPECT_EQ(iconOf("/Resources/Sprites", "Ship.png"), &manager.GetTextures().at("Ship.png"));
  EXPECT_EQ(iconOf("/Resources/Audio", "Music.wav"), &manager.GetAudioFileIcon());
  EXPECT_EQ(iconOf("/Resources/Fonts", "Title.ttf"), &manager.GetFileIcon());
  EXPECT_EQ(iconOf("/Resources/Shaders", "Unlit2D.shader"), &manager.GetFileIcon());
  // Looked up as "Walk" because a JSON asset takes its name from its "Name" key; the file name is
  // its map key.
  EXPECT_EQ(iconOf("/Resources/Animations", "Walk"), &manager.GetFileIcon());

  // The generic icons are filled at the end of the load, so earlier entries show them too.
  EXPECT_EQ(manager.GetFileIcon(), manager.GetTextures().at("File.dds"));
  EXPECT_NE(manager.GetFileIcon(), nullptr);
  EXPECT_EQ(manager.GetAudioFileIcon(), nullptr);  // no AudioFile.dds in the tree

  // The second Ship.png is neither loaded nor filed.
  auto textures = FindFolder("/Resources/Textures");
  ASSERT_NE(textures, nullptr);
  std::vector<std::string> filed;
  for (auto& asset : textures->assets) {
    filed.push_back(asset->name);
  }
  EXPECT_EQ(filed, (std::vector<std::string>{"File.dds", "Ship.jpg"}));
}

TEST_F(AssetScanTest, ARefreshMakesNewAssetsAndShutDownEmptiesEverything) {
  auto heldFolder = FindFolder("/Resources/Sprites");
  // Holding the old sprite keeps its address in use, so the new one cannot land there and defeat
  // the inequality below.
  auto heldShip = sprites.at("Ship.json");
  // With the map emptied first, the Ship.json found afterwards can only come from the second load.
  sprites.clear();
  manager.LoadAllAssets();
  ASSERT_EQ(sprites.count("Ship.json"), 1u);
  EXPECT_NE(sprites.at("Ship.json"), heldShip);
  EXPECT_EQ(heldShip->name, "Ship");  // a holder keeps the old object
  // The reload files the new sprite in a new Folder object; the held one is emptied and not filled
  // again.
  EXPECT_TRUE(heldFolder->assets.empty());

  // Copied before the shutdown, so the last two checks compare with the earlier state: the file
  // icon and root path outlast Uninitialise, the maps do not. The bed's destructor then calls
  // Uninitialise once more.
  const TextureSlot icon = manager.GetFileIcon();
  const std::string root = manager.GetRootPath();
  manager.Uninitialise();
  EXPECT_TRUE(manager.GetFolders().empty());
  EXPECT_TRUE(manager.GetIniFiles().empty());
  EXPECT_TRUE(manager.GetTextures().empty());
  EXPECT_TRUE(manager.GetLuaScripts().empty());
  EXPECT_EQ(manager.GetFileIcon(), icon);
  EXPECT_EQ(manager.GetRootPath(), root);
}

// Until a kind is registered its files are passed over silently.
TEST_F(AssetTestBed, KindsNotRegisteredYetArePassedOverSilently) {
  Write("Resources/Textures/Ship.png");
  Write("Resources/Audio/Music.ogg");
  Write("Resources/Materials/Rock.json", R"({"Type": "Material", "Name": "Rock"})");
  Write("Resources/Shaders/UnlitVertex.shader");
  Write("Resources/Shaders/UnlitFragment.shader");
  Write("Resources/LuaScripts/Player.lua");
  Write("Readme.ini");
  manager.Initialise();
  // The bed's constructor cleared the history, so comparing it whole shows that the skipped files
  // left no message.
  EXPECT_EQ(Debug::GetSystemHistory(),
            (std::vector<std::string>{"[SYSTEM_DEBUG] Asset Manager: Loading All Assets",
                                      "[SYSTEM_DEBUG] Asset Manager: Successfully loaded All Assets"}));
  EXPECT_TRUE(manager.GetLuaScripts().empty());
  EXPECT_TRUE(manager.GetTextures().empty());
  // Ini files and folders need no registered kind. The one folder is "/Resources"; its sub-folders
  // are not counted here.
  EXPECT_EQ(manager.GetIniFiles().size(), 1u);
  EXPECT_EQ(manager.GetFolders().size(), 1u);
}

TEST_F(AssetTestBed, TheInvalidSpriteIsMadeOnceFromTheTextureOfItsFirstUse) {
  RegisterTextureKinds();
  std::vector<std::shared_ptr<Texture>> madeFrom;
  manager.GetKindRegistry().RegisterInvalidSpriteMaker([&madeFrom](const std::shared_ptr<Texture>& texture) {
    madeFrom.push_back(texture);
    return OpaqueHandle<Sprite>();
  });
  Write("Resources/Textures/InvalidSprite.dds");
  manager.Initialise();
  // Keeping this texture alive stops the reload from reusing its address, which would break the
  // inequality below.
  const auto firstTexture = manager.GetTextures().at("InvalidSprite.dds");
  const auto hero = OpaqueHandle<Sprite>();
  manager.GetSprites()["Hero.json"] = hero;

  // An unknown name yields the invalid sprite instead of null, and this first request runs the
  // maker.
  const auto invalid = manager.GetSprite("Nobody.json");
  ASSERT_NE(invalid, nullptr);
  EXPECT_EQ(manager.GetSprite("Hero.json"), hero);
  manager.LoadAllAssets();  // a refresh makes a new InvalidSprite.dds texture
  EXPECT_NE(manager.GetTextures().at("InvalidSprite.dds"), firstTexture);
  EXPECT_EQ(manager.GetSprite("Nobody.json"), invalid);
  EXPECT_EQ(manager.GetInvalidSprite(), invalid);
  // One entry means one call: the reload replaced the texture but did not lead to a second invalid
  // sprite.
  EXPECT_EQ(madeFrom, (std::vector<std::shared_ptr<Texture>>{firstTexture}));
}

// Does not use the bed, which swaps the manager's registry for an empty one and would hide the
// kinds a new manager brings with it.
TEST(LuaScriptAsset, DefaultScriptHasNoFileAndTheEngineKindsIncludeScripts) {
  LuaScript script;
  EXPECT_EQ(script.name, "luaScript");
  EXPECT_EQ(script.filePath, "");
  EXPECT_EQ(script.Script, nullptr);

  AssetManager manager;
  const auto& registry = manager.GetKindRegistry();
  EXPECT_NE(registry.FindFileKind(AssetFileType::LuaScript), nullptr);
  const JsonAssetKind* json = registry.FindJsonKind("LuaScript");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->pass, 0);
  EXPECT_EQ(json->failureName, "Lua Script");
  EXPECT_TRUE(registry.GetStoredKind(StoredAssetKind::LuaScript).save);
  EXPECT_TRUE(registry.GetStoredKind(StoredAssetKind::LuaScript).erase);
}

}  // namespace
}  // namespace AssetTests
