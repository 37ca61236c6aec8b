/*
 * Tests the window that creates, edits and reorders scenes, comparing the scene manager's map, the
 * files on disk and the asset manager's list after each save. The fixture writes four scene files,
 * scans them, and opens the window through the ImGui test bed. Tests then set the window's fields
 * or click its controls, draw a frame so the window processes them, and save. Read parses a saved
 * file, so the checks cover what was written and not just what is held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SceneWindow.h"
#include "WindowTestBed.h"
#include "object/GameObject.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "utilities/JsonFileReader.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::SceneWindow;

// The name inside the file carries the ".json" ending, and so do the names in the scene map, while
// the window lists them without it.
std::string SceneFile(const std::string& name, int index, const std::string& object) {
  return R"({"Type": "Scene", "Name": ")" + name + R"(", "Path": "Resources/Scene/", "Build Index": )" +
         std::to_string(index) + R"(, "Game Objects": [{"Name": ")" + object + R"("}]})";
}

// What a scene file holds: its build index and the names of its objects.
struct SceneContent {
  std::uint64_t index = 0;
  std::vector<std::string> objects;
};

// Walks the token stream and keeps the nesting depth and the latest key. Depth 1 is the scene
// itself, 2 the "Game Objects" array and 3 an object's own members, so for {"Name": "B"} in the
// array the value arrives at depth 3 with key "Name". The scene's own name at depth 1 and names
// nested deeper, such as those of components, are passed over.
SceneContent Read(const std::filesystem::path& path) {
  SceneContent content;
  JsonFileReader file(path);
  JsonTokenHandler& handler = file.GetHandler();
  int depth = 0;
  std::string key;
  while (file.Step() && !file.IsComplete()) {
    // Brackets change the depth before any value inside them arrives, so the branches below
    // compare against the depth of the enclosing object.
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) {
      ++depth;
    } else if (handler.IsType("EndObject") || handler.IsType("EndArray")) {
      --depth;
    } else if (handler.IsType("Key")) {
      key = handler.text;
    } else if (depth == 1 && key == "Build Index") {
      // Throws when the value is not a number, which fails the test.
      content.index = std::stoull(handler.text);
    } else if (depth == 3 && key == "Name") {
      content.objects.push_back(handler.text);
    }
  }
  return content;
}

// Scenes 1, 2 and 3 with an object each, and one kept outside the build order, registered by
// the scene manager from a real scan; a level of its own is loaded in the editor.
class SceneWindowTest : public WindowTestBed {
protected:
  void SetUp() override {
    // Has to come first, as the lines below use the folder and the editor state it prepares.
    WindowTestBed::SetUp();
    dir.Write("Resources/Scene/One.json", SceneFile("One.json", 1, "A"));
    dir.Write("Resources/Scene/Two.json", SceneFile("Two.json", 2, "B"));
    dir.Write("Resources/Scene/Three.json", SceneFile("Three.json", 3, "C"));
    // The index 9999 keeps this scene out of the build order; saves must neither list nor move it.
    dir.Write("Resources/Scene/Outside.json", SceneFile("Outside.json", 9999, "D"));
    // The files have to be in place before the scan, which is what registers them.
    Scan();
    scenes = SceneManager::GetSceneManager();
    // Stands for the level open in the editor. A new scene is saved with this object, while scenes
    // merely moved must keep their own.
    GameObjectManager::GetGameObjectManager()->Instantiate("Loaded");
    window = Add<SceneWindow>("Scene Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
    // Drawing also lets the window clamp its initial index of 0 to 1.
    Frames(2);
  }

  ImGuiWindow* Main() { return Find("Scene Window"); }
  ImGuiWindow* List() { return Find("Scene Window/All Scenes Child"); }
  // An entry of the edit-mode list: a selectable in its index's id scope.
  void Pick(int index, const char* label) {
    // Looked up for each call because the list exists only in edit mode. The assertion leaves this
    // helper early but does not stop the calling test.
    ImGuiWindow* list = List();
    ASSERT_NE(list, nullptr);
    // Rebuilds the id as ImGui does: the bytes of the index hashed onto the child window's id,
    // then the label onto that. The activation takes effect in the next frame, hence the Frame
    // call.
    ImGui::ActivateItem(ImHashStr(label, 0, ImHashData(&index, sizeof index, list->ID)));
    Frame();
  }
  // The scene map's names by index, "Default" included.
  std::string Map() {
    // Each entry ends with a space, which the expected strings repeat.
    std::string text;
    for (const auto& [index, scene] : scenes->GetScenes()) text += std::to_string(index) + ":" + scene->name + " ";
    return text;
  }
  SceneContent File(const std::string& name) { return Read(dir.Path() / "Resources" / "Scene" / name); }

  std::shared_ptr<SceneManager> scenes;
  std::shared_ptr<SceneWindow> window;
};

TEST_F(SceneWindowTest, ListsTheBuildOrderWithoutTheReservedIndicesAndClampsTheIndex) {
  std::string text = Frame();
  EXPECT_TRUE(Contains(text, "One 1\nTwo 2\nThree 3")) << text;
  EXPECT_FALSE(Contains(text, "Outside")) << text;
  EXPECT_FALSE(Contains(text, "Default")) << text;
  EXPECT_EQ(window->GetFields().buildIndex, 1u) << "a fresh window's 0 becomes 1";

  // Three scenes are listed, so valid indices run from 1 to 4, one past the last. 9 falls to 4, 0
  // rises to 1, and 4 and 2 stay.
  const struct {
    std::uint64_t typed;
    std::uint64_t kept;
  } cases[] = {{9, 4}, {0, 1}, {4, 4}, {2, 2}};
  for (const auto& c : cases) {
    // Written straight into the fields; the clamp happens when the window is drawn.
    window->GetFields().buildIndex = c.typed;
    Frame();
    EXPECT_EQ(window->GetFields().buildIndex, c.kept) << c.typed;
  }

  // Edit mode hides the fields until a scene is picked, which fills them.
  Click(Main(), "Edit Scene");
  text = Frame();
  EXPECT_FALSE(Contains(text, "Scene Name")) << text;
  Pick(2, "Two");
  text = Frame();
  EXPECT_TRUE(Contains(text, "Scene Name")) << text;
  EXPECT_EQ(window->GetFields().selectedScene, scenes->GetSceneByIndex(2));
  EXPECT_EQ(window->GetFields().sceneName, "Two");
  EXPECT_EQ(window->GetFields().scenePath, "Resources/Scene/");
  EXPECT_EQ(window->GetFields().buildIndex, 2u);

  // Back to create mode: a new scene one past the highest listed.
  window->GetFields().sceneName = "Edited";
  // Switching modes has to discard the edited name and the picked scene, not carry them over.
  Click(Main(), "Create Scene");
  EXPECT_EQ(window->GetFields().mode, SceneWindow::CreateMode);
  EXPECT_EQ(window->GetFields().selectedScene, nullptr);
  EXPECT_EQ(window->GetFields().sceneName, "NewScene");
  EXPECT_EQ(window->GetFields().scenePath, "Resources/Scene/");
  // The highest listed index is 3; the scene at 9999 does not count.
  EXPECT_EQ(window->GetFields().buildIndex, 4u);
}

TEST_F(SceneWindowTest, TypingANegativeIndexGivesZeroAndTheClampOne) {
  Frame();
  // The field's text box sits in the id scope of its label, beside its step buttons.
  TypeInto(ImHashStr("", 0, Main()->GetID("Build Index")), "-5");
  // The negative text is stored as 0 and then raised to 1, instead of wrapping round to a huge
  // unsigned number that would be clamped to 4.
  EXPECT_EQ(window->GetFields().buildIndex, 1u);
}

TEST_F(SceneWindowTest, SavingANewSceneMovesTheScenesAtAndAboveItsIndexUpWithTheirOwnObjects) {
  window->GetFields().sceneName = "Inserted";
  window->GetFields().buildIndex = 2;
  // Draws once with the new values before the click; 2 is in range, so the clamp leaves it.
  Frame();
  Click(Main(), "Save Scene");
  // The new scene takes 2, Two goes from 2 to 3 and Three from 3 to 4.
  EXPECT_EQ(Map(), "0:Default 1:One.json 2:Inserted.json 3:Two.json 4:Three.json 9999:Outside.json ");
  EXPECT_EQ(File("Inserted.json").index, 2u);
  EXPECT_EQ(File("Inserted.json").objects, (std::vector<std::string>{"Loaded"})) << "the loaded level";
  EXPECT_EQ(File("One.json").index, 1u);
  EXPECT_EQ(File("Two.json").index, 3u);
  // Moving a scene rewrites the index in its file but must not replace its objects with the loaded
  // level's.
  EXPECT_EQ(File("Two.json").objects, (std::vector<std::string>{"B"}));
  EXPECT_EQ(File("Three.json").index, 4u);
  EXPECT_EQ(File("Three.json").objects, (std::vector<std::string>{"C"}));
  EXPECT_EQ(File("Outside.json").index, 9999u);
  std::string text = Frame();
  EXPECT_TRUE(Contains(text, "One 1\nInserted 2\nTwo 3\nThree 4")) << text;

  // A fresh scan reads the same order back.
  Scan();
  // A new manager takes its order from the scanned files, so it would show a shift that was made
  // in memory alone.
  SceneManager fresh;
  std::string order;
  for (const auto& [index, scene] : fresh.GetScenes()) order += std::to_string(index) + ":" + scene->name + " ";
  EXPECT_EQ(order, "0:Default 1:One.json 2:Inserted.json 3:Two.json 4:Three.json 9999:Outside.json ");
}

TEST_F(SceneWindowTest, AGapBelowTheIndexMovesEveryScenePastItOnceAndLeavesNoOldEntry) {
  scenes->GetScenes().erase(2);  // scenes 1 and 3: no entry at 2
  window->GetFields().sceneName = "AtThree";
  window->GetFields().buildIndex = 3;
  Frame();
  ASSERT_TRUE(window->SaveScene());
  // One moves from 1 to 2 and Three from 3 to 4. The old entry at 1 must be gone, or One would
  // appear twice.
  EXPECT_EQ(Map(), "0:Default 2:One.json 3:AtThree.json 4:Three.json 9999:Outside.json ");
  EXPECT_EQ(File("One.json").index, 2u);
  EXPECT_EQ(File("Three.json").index, 4u);
}

TEST_F(SceneWindowTest, ANewSceneIsRefusedOverAnotherScenesFileAndWhenItsFileCannotBeWritten) {
  // Kept to show that a refused save leaves the whole order as it was.
  const std::string before = Map();
  // Where the error is null, the test asks for some logged error without fixing its wording.
  const struct {
    const char* name;
    const char* folder;
    const char* error;
  } cases[] = {
      {"Two", "Resources/Scene/", "[SYSTEM_ERROR] Scene Error: Resources/Scene/Two.json is the file of the scene at "
                                  "build index 2; nothing is written"},
      {"Two.json", "Resources/Scene/", nullptr},
      {"../Escape", "Resources/Scene/", nullptr},
      {"Lost", "Missing/Deeper/", nullptr},
  };
  for (const auto& c : cases) {
    // Emptied so that the error found below belongs to this case and not to an earlier one.
    Debug::ClearHistories();
    // All three fields are set again for each case. Index 2 is taken, so a save that shifted
    // scenes before failing would change the map.
    window->GetFields().sceneName = c.name;
    window->GetFields().scenePath = c.folder;
    window->GetFields().buildIndex = 2;
    EXPECT_FALSE(window->SaveScene()) << c.name;
    EXPECT_EQ(Map(), before) << c.name;
    // The file of the scene in the way must keep both its objects and its index.
    EXPECT_EQ(File("Two.json").objects, (std::vector<std::string>{"B"})) << c.name;
    EXPECT_EQ(File("Two.json").index, 2u) << c.name;
    ASSERT_FALSE(Debug::GetErrorHistory().empty()) << c.name;
    if (c.error) {
      EXPECT_EQ(Debug::GetErrorHistory().back(), c.error);
    }
  }
  // The refused save must not create the folder either.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Missing"));
}

TEST_F(SceneWindowTest, SavingAPickedSceneMovesItWithItsOwnObjectsAndDropsItsOldEntry) {
  Click(Main(), "Edit Scene");
  Pick(3, "Three");
  window->GetFields().sceneName = "First";
  window->GetFields().buildIndex = 1;
  // The clamp runs here; 1 is in range, so the index is kept.
  Frame();
  ASSERT_TRUE(window->SaveScene());
  // Three goes to 1, which pushes One to 2 and Two to 3, the place Three has left.
  EXPECT_EQ(Map(), "0:Default 1:First.json 2:One.json 3:Two.json 9999:Outside.json ");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Resources/Scene/Three.json")) << "moved under its new name";
  EXPECT_EQ(File("First.json").index, 1u);
  // The picked scene is not the loaded one, so its objects come from its own file and "Loaded"
  // does not appear.
  EXPECT_EQ(File("First.json").objects, (std::vector<std::string>{"C"}));
  EXPECT_EQ(File("One.json").index, 2u);
  EXPECT_EQ(File("Two.json").index, 3u);
  // The asset manager keeps its own list by name, which has to follow the rename along with the
  // scene map.
  const auto& byName = AssetManager::GetAssetManager()->GetScenes();
  EXPECT_EQ(byName.count("Three.json"), 0u);
  EXPECT_EQ(byName.count("First.json"), 1u);
}

TEST_F(SceneWindowTest, TheLoadedSceneSavedUnderANewNameTakesTheLoadedObjects) {
  // Start-up's first frame enters Edit; a change of scene then takes two more.
  scenes->ApplyStateChange();
  scenes->LoadSceneByIndex(2);
  // Bounded, so a change that never completes ends in the assertion below instead of hanging the
  // test.
  for (int frame = 0; frame < 4 && scenes->GetCurrentScene() != scenes->GetSceneByIndex(2); ++frame) {
    scenes->ApplyStateChange();
  }
  ASSERT_EQ(scenes->GetCurrentScene(), scenes->GetSceneByIndex(2));
  // Added after the load, so it exists in the editor but not in the scene's file.
  GameObjectManager::GetGameObjectManager()->Instantiate("Added");
  Click(Main(), "Edit Scene");
  Pick(2, "Two");
  // The index stays 2, so this save is a rename and moves no other scene.
  window->GetFields().sceneName = "Second";
  Frame();
  ASSERT_TRUE(window->SaveScene());
  EXPECT_EQ(Map(), "0:Default 1:One.json 2:Second.json 3:Three.json 9999:Outside.json ");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Resources/Scene/Two.json"));
  EXPECT_EQ(File("Second.json").index, 2u);
  // "Added" shows that the live objects were saved, unlike for a picked scene that is not loaded.
  // The fixture's "Loaded" is absent because the change of scene removed it.
  EXPECT_EQ(File("Second.json").objects, (std::vector<std::string>{"B", "Added"}));
  EXPECT_EQ(AssetManager::GetAssetManager()->GetScenes().count("Two.json"), 0u);
}

}  // namespace
}  // namespace EditorTests
