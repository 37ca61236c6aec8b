/*
 * Checks scene files in both directions: which objects and keys a save writes, what a load makes
 * of good and damaged files, and what stays in memory afterwards. Objects are created or read
 * through the fixture, and the written files are read back as a token outline or as plain text. A
 * recurring rule is that a scene may be saved only after a successful read and until its
 * permission is cleared. Loads and clears run as tables, while registering, rewriting and saving
 * have tests of their own.
 */
#include <algorithm>
#include <filesystem>

#include "SceneFixture.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

class SceneFileTest : public SceneFixture {
protected:
  // The constructor takes only the index and the name, so the folder is set here. Load reads from
  // folder plus name, for example Resources/Scene/Good.json, which is also how the messages name
  // the file.
  std::shared_ptr<Scene> SceneAt(const std::string& name, std::uint64_t buildIndex = 1) {
    auto scene = std::make_shared<Scene>(buildIndex, name);
    scene->path = "Resources/Scene/";
    return scene;
  }
  // Takes an int so that flags can be combined with a bitwise or, which gives no HideFlags value
  // without a cast.
  std::shared_ptr<GameObject> Make(const std::string& name, int hideFlags = 0) {
    auto object = objects->Instantiate(name);
    object->SetHideFlags(HideFlags(hideFlags));
    return object;
  }
};

// The keys at the top of a file and the "Name" of each object in its "Game Objects".
struct FileOutline {
  Lines keys;
  Lines objectNames;
};

// Walks the tokens and counts open brackets. In {"Game Objects": [{"Name": "Ship"}]} the root is
// depth 1, the array 2 and the object 3, so keys at depth 1 are the file's own and a "Name" at
// depth 3 belongs to an object. Names deeper down, such as those inside components, are passed
// over.
FileOutline Outline(const std::filesystem::path& path) {
  FileOutline outline;
  JsonFileReader file(path);
  JsonTokenHandler& handler = file.GetHandler();
  int depth = 0;
  bool nextIsName = false;
  // Ends on a failed step as well as at the end of the file, so a damaged file gives the outline
  // read up to that point.
  while (file.Step() && !file.IsComplete()) {
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) ++depth;
    else if (handler.IsType("EndObject") || handler.IsType("EndArray")) --depth;
    else if (handler.IsType("Key") && depth == 1) outline.keys.push_back(handler.text);
    else if (handler.IsType("Key") && depth == 3) nextIsName = handler.text == "Name";
    else if (nextIsName) {
      // The token after the key is its value; clearing the mark keeps the following values out of
      // the list.
      outline.objectNames.push_back(handler.text);
      nextIsName = false;
    }
  }
  return outline;
}

TEST_F(SceneFileTest, ASavedSceneHoldsItsKeysAndOnlyTheObjectsFreeOfTheSceneFlagsAndReadsBack) {
  auto ship = Make("Ship");
  auto gun = Make("Gun");
  // Gives the file a parent link, which is checked again after the load.
  gun->GetTransform()->SetParent(ship->GetTransform(), true);
  Make("Hidden", HideInEditor);
  Make("EditorOnly", DontSaveInScene);
  Make("Survivor", DontDeleteOnLoad);
  Make("Silent", DontSerialize);  // written: only both 0x04 and 0x10 write nothing
  // A prefab's template is a live object too, and it must not appear in the saved file.
  auto prefab = std::make_shared<Prefab>();
  prefab->gameObject->SetName("Template");

  auto scene = SceneAt("Level.json");
  std::filesystem::create_directories(dir.Path() / "Resources/Scene");
  ASSERT_TRUE(assets->SaveAssetToFile(scene, scene->name, "Resources/Scene/"));
  const FileOutline outline = Outline(dir.Path() / "Resources/Scene/Level.json");
  EXPECT_EQ(outline.keys, (Lines{"Type", "Name", "Path", "Build Index", "Game Objects"}));
  EXPECT_EQ(outline.objectNames, (Lines{"Ship", "Gun", "Silent"}));
  EXPECT_EQ(assets->GetScenes()["Level.json"], scene) << "saving registers the scene";

  // Clears the written objects from memory, so that those found after the load can only come from
  // the file.
  objects->DestroyAllExcept(HideInEditor);
  objects->FlushDestroyed();
  ASSERT_TRUE(scene->Load());
  // The mask leaves out Template and also Hidden, which the clearing above kept.
  EXPECT_EQ(Names(PrefabTemplate), (Lines{"Ship", "Gun", "Silent"}));
  auto readGun = Find("Gun");
  ASSERT_NE(readGun->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(readGun->GetTransform()->GetParent()->GetGameObject()->GetName(), "Ship") << "parents relinked";
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM_DEBUG] Level.json has been loaded successfully.");
  EXPECT_TRUE(scene->MaySave());
}

TEST_F(SceneFileTest, RegisteringASceneFileReadsItsKeysAndMakesNoObjects) {
  // The unknown "Extra" value holds a "Name" of its own, so it must be skipped as a whole or "x"
  // could be taken for a name. The "Path" in the file differs from the real folder on purpose: the
  // folder wins.
  dir.Write("Resources/Scene/Level4.json",
            "{\"Type\": \"Scene\", \"Extra\": {\"nested\": [1, {\"Name\": \"x\"}]}, \"Name\": \"Level4.json\", "
            "\"Path\": \"Somewhere/\", \"Build Index\": 4, \"Game Objects\": [" +
                BodyText({"Ship"}) + ", " + BodyText({"Gun"}) + "]}");
  LoadAssets();
  ASSERT_EQ(assets->GetScenes().count("Level4.json"), 1u);
  const auto scene = assets->GetScenes()["Level4.json"];
  EXPECT_EQ(scene->name, "Level4.json");
  EXPECT_EQ(scene->path, "Resources/Scene/") << "the folder it was found in";
  EXPECT_EQ(scene->GetBuildIndex(), 4u);
  EXPECT_TRUE(Names().empty()) << "objects are made only by a load";
  const auto& log = Debug::GetSystemHistory();
  EXPECT_NE(std::find(log.begin(), log.end(), "[SYSTEM_DEBUG] Deserialization Error: Extra is skipped."), log.end());
}

// One file, or none, with the outcome expected of loading it. Index 0 is used for the built-in
// Default, which loads without a file.
struct LoadCase {
  const char* name;
  const char* fileName;
  std::string content;  // empty: no file
  std::uint64_t buildIndex;
  bool loads;
  Lines logLines;    // in this order, among the log's lines
  Lines remaining;   // objects after the end of the frame
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Looks for the expected lines as a sequence with gaps allowed: a, c is found in a, b, c, but c, a
// is not. Moving past each match keeps one log line from standing for two equal expected ones, and
// an empty list always holds.
bool HoldsInOrder(const Lines& log, const Lines& expected) {
  auto at = log.begin();
  for (const auto& line : expected) {
    at = std::find(at, log.end(), line);
    if (at == log.end()) return false;
    ++at;
  }
  return true;
}

// The count must not exceed the text's length, because the unsigned subtraction would wrap round
// and the whole text would be kept.
std::string Cut(std::string text, std::size_t count) { return text.substr(0, text.size() - count); }

// The name comes before the faulty component, so the messages can say which object failed.
const std::string FailingBody = "{\"Name\": \"B\", \"Components\": [{\"Enabled\": true}]}";

class SceneLoads : public SceneFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoads, ReportEveryOutcomeAndKeepWhatWasReadBeforeAFailure) {
  const LoadCase& c = GetParam();
  if (!c.content.empty()) dir.Write(std::string("Resources/Scene/") + c.fileName, c.content);
  auto scene = SceneAt(c.fileName, c.buildIndex);
  // A scene that failed once must not be saved even though it loaded before.
  scene->ClearMaySave();
  // The permission was cleared just before, so MaySave can be true below only if this load granted
  // it. Default loads as well but has index 0 and never gets it.
  EXPECT_EQ(scene->Load(), c.loads);
  EXPECT_EQ(scene->MaySave(), c.loads && c.buildIndex != 0);
  Lines log = Debug::GetSystemHistory();
  const Lines& errors = Debug::GetErrorHistory();
  // Errors are appended after the system lines, so order is checked only within each of the two
  // logs. No row expects lines from both.
  log.insert(log.end(), errors.begin(), errors.end());
  EXPECT_TRUE(HoldsInOrder(log, c.logLines)) << ::testing::PrintToString(log);
  // Ends the frame for objects marked for deletion; the rejected B is counted as gone only after
  // this.
  objects->FlushDestroyed();
  EXPECT_EQ(Names(), c.remaining);
}

const std::string GoodScene = SceneText("Good.json", 1, {BodyText({"A"})});

// What was read before a failure stays: BrokenOff keeps A although the root never closes, and
// AnObjectFails keeps A, deletes B and never gets to C. The name rows show that a step to the
// parent folder is refused before the file is opened, while two dots inside a name, as in
// My..Level.json, are allowed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SceneLoads,
    ::testing::Values(
        LoadCase{"Default", "Default", "", 0, true, {}, {}},
        LoadCase{"Good", "Good.json", GoodScene, 1, true, {"[SYSTEM_DEBUG] Good.json has been loaded successfully."}, {"A"}},
        LoadCase{"NoObjects", "Empty.json", SceneText("Empty.json", 1, {}), 1, true,
                 {"[SYSTEM_DEBUG] Empty.json has been loaded successfully."}, {}},
        LoadCase{"Missing", "Gone.json", "", 1, false, {"[SYSTEM_DEBUG] Scene Error: Resources/Scene/Gone.json cannot be opened."}, {}},
        LoadCase{"ArrayAtTheTop", "Bad.json", "[]", 1, false,
                 {"[SYSTEM_DEBUG] Deserialization Error: Resources/Scene/Bad.json is an invalid scene file!"}, {}},
        // The object was read whole; the file breaks off before its root closes.
        LoadCase{"BrokenOff", "Cut.json", Cut(GoodScene, 1), 1, false,
                 {"[SYSTEM_DEBUG] Deserialization Error: Resources/Scene/Cut.json is an invalid scene file!"}, {"A"}},
        LoadCase{"ObjectsNotAnArray", "Five.json", "{\"Game Objects\": 5}", 1, false,
                 {"[SYSTEM_DEBUG] Deserialization Error: Invalid Scene file!",
                  "[SYSTEM_DEBUG] Scene Error: Resources/Scene/Five.json cannot be loaded."},
                 {}},
        LoadCase{"ElementNotAnObject", "One.json", "{\"Game Objects\": [1]}", 1, false,
                 {"[SYSTEM_DEBUG] Deserialization Error: Invalid Game Object!",
                  "[SYSTEM_DEBUG] Scene Error: Resources/Scene/One.json cannot be loaded."},
                 {}},
        LoadCase{"AnObjectFails", "Fails.json",
                 SceneText("Fails.json", 1, {BodyText({"A"}), FailingBody, BodyText({"C"})}), 1, false,
                 {"[SYSTEM_DEBUG] Deserialization Error: Failure to load B, invalid variable Enabled",
                  "[SYSTEM_DEBUG] Deleting Invalid Game Object B",
                  "[SYSTEM_DEBUG] Scene Error: Resources/Scene/Fails.json cannot be loaded."},
                 {"A"}},
        LoadCase{"NameLeavesTheFolder", "../Good.json", "", 1, false,
                 {"[SYSTEM_ERROR] Scene Error: Resources/Scene/../Good.json is not a file name the scene may be read "
                  "from."},
                 {}},
        LoadCase{"NameIsTheParentStep", "..", "", 1, false,
                 {"[SYSTEM_ERROR] Scene Error: Resources/Scene/.. is not a file name the scene may be read from."},
                 {}},
        LoadCase{"DotsInsideTheName", "My..Level.json", SceneText("My..Level.json", 1, {BodyText({"A"})}), 1, true,
                 {"[SYSTEM_DEBUG] My..Level.json has been loaded successfully."}, {"A"}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// A scene that is not loaded moves in the build order by its file alone: its objects stay
// as they were written, whatever is loaded now.
TEST_F(SceneFileTest, RewritingASceneFileChangesItsIndexNameAndFolderAndKeepsItsObjects) {
  Make("Ship");
  auto scene = SceneAt("Level.json", 2);
  std::filesystem::create_directories(dir.Path() / "Resources/Scene");
  ASSERT_TRUE(assets->SaveAssetToFile(scene, scene->name, "Resources/Scene/"));
  objects->DestroyAllExcept(HideInEditor);
  objects->FlushDestroyed();
  // If the rewrite took its objects from memory, this one would appear in the file in place of
  // Ship.
  Make("Loaded Elsewhere");

  // The name and folder stay the same, so only the build index changes, from 2 to 3. The new scan
  // below confirms that the number is in the file and not just in this object.
  ASSERT_TRUE(scene->RewriteFile("Level.json", "Resources/Scene/", 3));
  EXPECT_EQ(scene->GetBuildIndex(), 3u);
  FileOutline outline = Outline(dir.Path() / "Resources/Scene/Level.json");
  EXPECT_EQ(outline.keys, (Lines{"Type", "Name", "Path", "Build Index", "Game Objects"}));
  EXPECT_EQ(outline.objectNames, (Lines{"Ship"}));
  LoadAssets();
  ASSERT_EQ(assets->GetScenes().count("Level.json"), 1u);
  EXPECT_EQ(assets->GetScenes()["Level.json"]->GetBuildIndex(), 3u);

  // Under another name and folder: the old file goes.
  scene = assets->GetScenes()["Level.json"];
  ASSERT_TRUE(scene->RewriteFile("Moved.json", "Resources/Other/", 5));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Resources/Scene/Level.json"));
  EXPECT_EQ(scene->name, "Moved.json");
  EXPECT_EQ(scene->path, "Resources/Other/");
  EXPECT_EQ(Outline(dir.Path() / "Resources/Other/Moved.json").objectNames, (Lines{"Ship"}));

  // A file that cannot be read, or a name that is not safe: nothing changes.
  dir.Write("Resources/Other/Moved.json", "{ broken");
  // Each of the two refused calls adds one error, which gives the count of 2 at the end. Neither
  // may leave index 6 behind: the scene still has 5 and its old name.
  EXPECT_FALSE(scene->RewriteFile("Moved.json", "Resources/Other/", 6));
  EXPECT_FALSE(scene->RewriteFile("../Out.json", "Resources/Other/", 6));
  EXPECT_EQ(scene->GetBuildIndex(), 5u);
  EXPECT_EQ(scene->name, "Moved.json");
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "Resources/Other/Moved.json"), "{ broken");
  EXPECT_EQ(Debug::GetErrorHistory().size(), 2u);
}

TEST_F(SceneFileTest, ASceneIsSavedOnlyAsItWasReadSuccessfully) {
  dir.Write("Resources/Scene/Good.json", GoodScene);
  auto scene = SceneAt("Good.json");
  const auto file = dir.Path() / "Resources/Scene/Good.json";

  // The file exists and is good, but this scene has not read it, so saving would replace its
  // contents with whatever is in memory.
  EXPECT_FALSE(scene->Save("Resources/Scene/")) << "not read yet";
  ASSERT_TRUE(scene->Load());
  Find("A")->SetName("Renamed");
  EXPECT_TRUE(scene->Save("Resources/Scene/"));
  EXPECT_NE(TestSupport::ReadFile(file).find("Renamed"), std::string::npos);

  scene->ClearMaySave();  // a frame has played
  Find("Renamed")->SetName("Played");
  EXPECT_FALSE(scene->Save("Resources/Scene/"));
  EXPECT_EQ(TestSupport::ReadFile(file).find("Played"), std::string::npos) << "the file is unchanged";

  // A read that fails leaves a partial scene: it must never replace the good file.
  dir.Write("Resources/Scene/Good.json", Cut(GoodScene, 1));
  EXPECT_FALSE(scene->Load());
  EXPECT_FALSE(scene->Save("Resources/Scene/"));

  // Index 0 alone rules out a save, whatever else is true of the scene.
  EXPECT_FALSE(std::make_shared<Scene>(0, "Default")->Save("Resources/Scene/")) << "the built-in scene has no file";
}

// The mask holds the flags that protect an object; carrying one of its bits is enough to stay.
struct ClearCase {
  int keepMask;
  Lines remaining;
};

class SceneClears : public SceneFileTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(SceneClears, KeepObjectsHoldingABitOfTheMaskAndForgetPrefabInstances) {
  auto prefab = std::make_shared<Prefab>();
  prefab->gameObject->SetName("Template");
  // Registers the prefab by hand, since clearing is expected to reach it through the registered
  // prefabs and empty its list of instances.
  assets->GetPrefabs()["Thing.json"] = prefab;
  Make("Plain");
  Make("Hidden", HideInEditor);
  Make("Survivor", DontDeleteOnLoad);
  auto instance = prefab->CreateGameObject();
  instance->SetName("Instance");
  ASSERT_FALSE(prefab->instanceIds.empty());

  // This scene was never loaded, yet clearing it removes the live objects: the call works on all
  // of them, not on a list kept by the scene.
  SceneAt("Any.json")->ClearGameObjects(GetParam().keepMask);
  EXPECT_EQ(Names(), GetParam().remaining) << "at once, before the end of the frame";
  EXPECT_TRUE(prefab->instanceIds.empty());
}

// The template stays under HideInEditor alone, so it must carry that bit. Adding DontDeleteOnLoad
// to the mask also keeps Survivor, while Plain and the prefab's instance go in both rows.
INSTANTIATE_TEST_SUITE_P(KeepMasks, SceneClears,
                         ::testing::Values(ClearCase{HideInEditor, {"Template", "Hidden"}},
                                           ClearCase{HideInEditor | DontDeleteOnLoad, {"Template", "Hidden", "Survivor"}}));

}  // namespace
}  // namespace SceneTests
