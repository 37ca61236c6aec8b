/*
 * Drives the file explorer window over a temporary asset tree and checks what browsing, double
 * clicks, drags and the right-click menu do to the explorer, the other editor windows and the
 * files. The fixture writes the files, scans them into the real AssetManager and then adds the
 * window, in that order, so the window finds the folders loaded. Input is simulated a frame at a
 * time: a test moves the pointer or changes a button, runs a frame for ImGui to react, then reads
 * the explorer's state or the text the frame returned. The asset, scene, editor and object
 * managers are shared with the code being driven, so results are read from them directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AnimationWindow.h"
#include "AssetPickers.h"
#include "EditorCommand.h"
#include "FileExplorerWindow.h"
#include "MaterialWindow.h"
#include "SpriteWindow.h"
#include "WindowTestBed.h"
#include "assets/Folder.h"
#include "audio/AudioClip.h"
#include "graphics/Material.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/animation/Animation.h"
#include "graphics/text/Font.h"
#include "object/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaScript.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::FileExplorerWindow;

// Two limits apply: a name is cut to ten characters, but the dots appear only from thirteen on.
// Names of eleven or twelve characters therefore lose their end without a mark, as "abcdefghijkl"
// does.
TEST(FileExplorerGrid, LabelsKeepTenCharactersAndMarkOnlyNamesLongerThanTwelve) {
  const struct {
    const char* name;
    const char* label;
  } cases[] = {
      {"Ship.json", "Ship.json"},
      {"abcdefghij", "abcdefghij"},
      {"abcdefghijk", "abcdefghij"},
      {"abcdefghijkl", "abcdefghij"},
      {"abcdefghijklm", "abcdefghij..."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExplorerWindow::GridLabel(c.name), c.label) << c.name;
}

// The space left is the pane width minus 8 and minus a hundred for each column up to and including
// the one just filled. A width of 188 leaves 188 - 108 = 80 after column 0 and stays on the row;
// 187 leaves 79 and wraps to column 0 of the next.
TEST(FileExplorerGrid, CellsAreAHundredApartAndWrapWhenLessThanAnIconIsLeft) {
  const struct {
    float paneWidth;
    FileExplorerWindow::Cell after;
    FileExplorerWindow::Cell next;
  } cases[] = {
      {600.0f, {0, 0}, {1, 0}},
      {600.0f, {4, 2}, {5, 2}},  // 600 - (8 + 500) = 92 left
      {600.0f, {5, 2}, {0, 3}},  // 600 - (8 + 600) < 80
      {188.0f, {0, 0}, {1, 0}},  // exactly 80 left
      {187.0f, {0, 0}, {0, 1}},  // a narrow pane: one asset per row
      {150.0f, {0, 4}, {0, 5}},
  };
  for (const auto& c : cases) {
    const FileExplorerWindow::Cell next = FileExplorerWindow::NextCell(c.paneWidth, 8.0f, c.after);
    EXPECT_EQ(next.column, c.next.column) << c.paneWidth << " after " << c.after.column;
    EXPECT_EQ(next.row, c.next.row) << c.paneWidth << " after " << c.after.column;
  }
}

std::string SpriteFile(const std::string& name) {
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
  return R"({"Type": "Sprite", "Name": ")" + name + R"(", "Texture": "File.dds", "Rows": 1, "Columns": 1})";
}
// The build index of 1 is what the tests expect to be requested when this scene is opened.
const char* const SceneFile =
    R"({"Type": "Scene", "Name": "Level.json", "Path": "Resources/Scene/", "Build Index": 1, "Game Objects": []})";

// The real asset manager over a small tree: two top-level folders, sub-folders below one, and
// the shipped textures with the file icons.
class FileExplorerTest : public WindowTestBed {
protected:
  // Files must be on disk before Scan, and the sprites name "File.dds", so the textures are copied
  // first. The two closing frames let the window create its panes, whose positions the helpers
  // below read.
  void SetUp() override {
    WindowTestBed::SetUp();
    CopyShippedTextures();
    std::filesystem::create_directories(dir.Path() / "Alpha" / "Inner");
    dir.Write("Resources/Sprites/Ship.json", SpriteFile("Ship.json"));
    dir.Write("Resources/Sprites/AVeryLongSpriteName.json", SpriteFile("AVeryLongSpriteName.json"));
    dir.Write("Resources/Scene/Level.json", SceneFile);
    Scan();
    explorer = Add<FileExplorerWindow>("File Explorer Window", 0.65f, 0.275f, 0.0f, 0.725f, -1);
    Frames(2);
  }

  ImGuiWindow* Directories() { return Find("File Explorer/Directories"); }
  ImGuiWindow* Files() { return Find("File Explorer/Files"); }
  std::shared_ptr<Folder> TopFolder(const std::string& name) { return AssetManager::GetAssetManager()->GetFolders()[name]; }
  // Returns null when no sub-folder has that name; the top folder itself must exist, as it is used
  // unchecked. Names carry their leading slash.
  std::shared_ptr<Folder> SubFolder(const std::string& top, const std::string& name) {
    for (const auto& sub : TopFolder(top)->subFolders) {
      if (sub->name == name) return sub;
    }
    return nullptr;
  }

  // Moves the pointer down the pane's first column until the button is under it.
  bool HoverButton(ImGuiWindow* pane, const char* label) {
    // The id is built from the pane's own id and the exact label, so the search finds a button by
    // name without knowing its position.
    const ImGuiID id = pane->GetID(label);
    for (float y = pane->Pos.y; y < pane->Pos.y + pane->Size.y; y += 3.0f) {
      MouseTo(ImVec2(pane->DC.CursorStartPos.x + 6.0f, y));
      // ImGui works out the hovered item while drawing, so each step of three pixels needs its own
      // frame. On success the pointer stays on the button, and callers rely on that for the press
      // that follows.
      Frame();
      if (GImGui->HoveredId == id) return true;
    }
    return false;
  }

  // The centre of the icon of grid cell (column, row).
  ImVec2 Cell(int column, int row) {
    ImGuiWindow* pane = Files();
    const ImVec2 start = pane->DC.CursorStartPos;
    // The grid begins one text line below the start of the pane's contents. Cell(1, 0), for
    // instance, lies one CellWidth plus 44 to the right of that start.
    const float top = start.y + ImGui::GetTextLineHeightWithSpacing();
    return ImVec2(start.x + static_cast<float>(column) * FileExplorerWindow::CellWidth + 44.0f,
                  top + static_cast<float>(row) * FileExplorerWindow::CellHeight + 44.0f);
  }

  // Into "/Resources/Sprites": a press on its top-level button, then a press on the sub-folder.
  void OpenSprites() {
    Click(Directories(), "/Resources");
    // The sub-folder buttons are drawn only once the top folder is current, so a frame has to pass
    // before looking for one.
    Frame();
    ASSERT_TRUE(HoverButton(Directories(), "/Sprites"));
    Mouse(0, true);
    Frame();
    // The folder already changed on the press; the release is there so that the next press in a
    // test counts as a new one.
    Mouse(0, false);
    Frame();
    ASSERT_EQ(explorer->GetCurrentFolder(), SubFolder("/Resources", "/Sprites"));
  }

  std::shared_ptr<FileExplorerWindow> explorer;
};

TEST_F(FileExplorerTest, TopFoldersInNameOrderASubFolderOnThePressAndDotsLeadBackUp) {
  std::string text = Frame();
  ASSERT_TRUE(Contains(text, "Directories\n[ /Alpha ]\n[ /Resources ]")) << text;
  // A null current folder stands for the top level, where the pane lists the top folders and no
  // "..." button.
  EXPECT_EQ(explorer->GetCurrentFolder(), nullptr);

  Click(Directories(), "/Resources");
  EXPECT_EQ(explorer->GetCurrentFolder(), TopFolder("/Resources"));
  text = Frame();
  EXPECT_TRUE(Contains(text, "[ ... ]\n[ /Scene ]\n[ /Sprites ]\n[ /Textures ]")) << text;

  // The sub-folder is taken on the frame the button goes down, before any release.
  ASSERT_TRUE(HoverButton(Directories(), "/Sprites"));
  EXPECT_EQ(explorer->GetCurrentFolder(), TopFolder("/Resources")) << "hovering alone changes nothing";
  Mouse(0, true);
  Frame();
  EXPECT_EQ(explorer->GetCurrentFolder(), SubFolder("/Resources", "/Sprites"));
  Mouse(0, false);
  text = Frame();
  EXPECT_TRUE(Contains(text, "Ship.json")) << text;
  // The name has 24 characters, so the grid shows its first ten and the dots.
  EXPECT_TRUE(Contains(text, "AVeryLongS...")) << text;

  Click(Directories(), "...");
  EXPECT_EQ(explorer->GetCurrentFolder(), TopFolder("/Resources"));
  Frame();
  Click(Directories(), "...");
  EXPECT_EQ(explorer->GetCurrentFolder(), nullptr) << "a top folder leads back to the top level";
}

TEST_F(FileExplorerTest, DoubleClickingASpriteOpensTheSpriteWindowOnIt) {
  auto spriteWindow = Add<VorrelEditor::SpriteWindow>("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  spriteWindow->layout.open = false;
  OpenSprites();
  // Name order: "AVeryLongSpriteName.json", then "Ship.json" beside it.
  MouseTo(Cell(1, 0));
  Frame();
  // Two full presses on the same spot, each with a frame for down and one for up, so that ImGui
  // counts them as a double click.
  for (int press = 0; press < 2; ++press) {
    Mouse(0, true);
    Frame();
    Mouse(0, false);
    Frame();
  }
  const std::shared_ptr<Sprite> ship = AssetManager::GetAssetManager()->GetSprites()["Ship.json"];
  EXPECT_TRUE(spriteWindow->layout.open);
  EXPECT_EQ(spriteWindow->GetFields().sprite, ship);
  // The window's file name field takes the asset name without its ".json".
  EXPECT_EQ(spriteWindow->GetFields().fileName, "Ship");
}

TEST_F(FileExplorerTest, OpeningAnAssetActsByItsKind) {
  auto materialWindow = Add<VorrelEditor::MaterialWindow>("Material Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  auto spriteWindow = Add<VorrelEditor::SpriteWindow>("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  auto animationWindow = Add<VorrelEditor::AnimationWindow>("Animation Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  // Closing by name clears wasOpen as well as open, so a window found with both flags set must
  // have been opened through the explorer.
  for (const char* name : {"Material Window", "Sprite Window", "Animation Window"}) editor->CloseWindow(name);
  std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
  std::shared_ptr<GameObject> someone = GameObjectManager::GetGameObjectManager()->Instantiate("Someone");

  auto material = std::make_shared<Material>();
  material->name = "Stone.json";
  material->path = "Resources/Materials/";
  material->shininess = 3.0f;
  explorer->OpenAsset(material);
  EXPECT_TRUE(materialWindow->layout.open && materialWindow->layout.wasOpen);
  EXPECT_EQ(materialWindow->GetFields().material, material);
  EXPECT_EQ(materialWindow->GetFields().materialName, "Stone");
  EXPECT_EQ(materialWindow->GetFields().mode, VorrelEditor::MaterialWindow::EditMode);

  std::shared_ptr<Animation> animation = Animation::CreateEmpty();
  animation->name = "Spin";  // taken whole without ".json"
  animation->path = "Resources/Animations/";
  animation->GetSprite() = AssetManager::GetAssetManager()->GetSprites()["Ship.json"];
  animation->GetClip().AddKeyFrame(0.0f, 0);
  animation->GetClip().AddKeyFrame(0.5f, 3);
  animation->GetPlayMode() = 1;
  explorer->OpenAsset(animation);
  EXPECT_TRUE(animationWindow->layout.open);
  EXPECT_EQ(animationWindow->GetMode(), VorrelEditor::AnimationWindow::EditMode);
  EXPECT_EQ(animationWindow->GetAnimation(), animation);
  EXPECT_EQ(animationWindow->GetFileName(), "Spin");
  EXPECT_EQ(animationWindow->GetSprite(), animation->GetSprite());
  EXPECT_EQ(animationWindow->GetPlayMode(), 1);
  EXPECT_EQ(animationWindow->GetPreviewTime(), 0.0f);
  ASSERT_EQ(animationWindow->GetWorkingClip().GetTable().keys.size(), 2u);
  // The working clip now has three key frames while the animation keeps two, which shows that
  // unsaved edits do not reach the loaded asset.
  animationWindow->GetWorkingClip().AddKeyFrame(1.0f, 4);
  EXPECT_EQ(animation->GetClip().GetTable().keys.size(), 2u) << "the window edits a copy of the key frames";

  // A scene: the selection and the history go and its index is asked for; not while playing.
  auto level = AssetManager::GetAssetManager()->GetScenes()["Level.json"];
  ASSERT_NE(level, nullptr);
  editor->SelectObject(someone);
  // A shared flag: while it is set, opening a scene must do nothing at all, so the selection made
  // above has to survive. It is put back to false before the second attempt.
  VorrelEditor::editorPlaying = true;
  explorer->OpenAsset(level);
  EXPECT_FALSE(scenes->IsRequestPending());
  EXPECT_EQ(editor->selection.size(), 1u);
  VorrelEditor::editorPlaying = false;
  explorer->OpenAsset(level);
  EXPECT_TRUE(scenes->IsRequestPending());
  // The request carries the scene's build index, 1 in the file written by the fixture.
  EXPECT_EQ(scenes->GetRequestedIndex(), 1);
  EXPECT_TRUE(editor->selection.empty());

  auto prefab = std::make_shared<Prefab>(someone);
  explorer->OpenAsset(prefab);
  ASSERT_EQ(editor->selection.size(), 1u);
  // Opening a prefab selects the object it holds and records the prefab beside it, so the editor
  // knows where the object came from.
  EXPECT_EQ(editor->selection[0], prefab->gameObject);
  EXPECT_EQ(editor->selectedPrefab, prefab);

  // Textures and sounds open nothing.
  editor->CloseWindow("Material Window");
  editor->CloseWindow("Sprite Window");
  editor->CloseWindow("Animation Window");
  explorer->OpenAsset(AssetManager::GetAssetManager()->GetTexture("File.dds"));
  explorer->OpenAsset(std::make_shared<AudioClip>("missing.wav"));
  EXPECT_FALSE(materialWindow->layout.open || spriteWindow->layout.open || animationWindow->layout.open);
  EXPECT_EQ(editor->selectedPrefab, prefab);
}

TEST_F(FileExplorerTest, DragsOfferTheKindsPayloadAndScenesAndFontsNone) {
  const unsigned char white[4] = {255, 255, 255, 255};
  // A null type means that the kind offers no drag.
  const struct {
    std::shared_ptr<Asset> asset;
    const char* type;
  } cases[] = {
      {Texture::CreateFromPixels(white, 1, 1), "Texture"},
      {std::make_shared<Material>(), "Material"},
      {std::make_shared<Sprite>(), "Sprite"},
      {Animation::CreateEmpty(), "Animation"},
      {std::make_shared<AudioClip>("missing.wav"), "AudioClip"},
      {std::make_shared<LuaScript>("Move.lua"), "LuaScript"},
      {std::make_shared<Prefab>(), "Prefab"},
      {std::make_shared<Scene>(), nullptr},
      {std::make_shared<Font>("missing.ttf"), nullptr},
  };
  for (const auto& c : cases) {
    const char* type = FileExplorerWindow::PayloadType(*c.asset);
    // EXPECT_STREQ compares the characters, not the pointers, and takes two nulls as equal, which
    // covers the scene and font rows.
    EXPECT_STREQ(type, c.type) << (c.type ? c.type : "none");
  }

  // Dragging "Ship.json" out of the grid: 128 bytes, the name and its zero at the start.
  OpenSprites();
  MouseTo(Cell(1, 0));
  Frame();
  Mouse(0, true);
  Frame();
  // Thirty pixels each way is well past ImGui's drag threshold. The button stays down while the
  // payload is read, because ImGui clears it once the drag ends.
  MouseTo(ImVec2(Cell(1, 0).x + 30.0f, Cell(1, 0).y + 30.0f));
  Frames(2);
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  ASSERT_NE(payload, nullptr);
  EXPECT_TRUE(payload->IsDataType("Sprite"));
  // The payload has a fixed size whatever the name: "Ship.json" and its zero fill only the first
  // 10 of the 128 bytes.
  ASSERT_EQ(payload->DataSize, 128);
  EXPECT_STREQ(static_cast<const char*>(payload->Data), "Ship.json");
  Mouse(0, false);
  Frames(2);
}

// A texture picker where the inspector would have one.
class PickerHost : public VorrelEditor::EditorWindow {
public:
  PickerHost() : EditorWindow("Picker Host", 0.2f, 0.1f, 0.0f, 0.0f, 0) {}
  void Draw() override {
    ImGui::SetNextWindowPos(ImVec2(900.0f, 100.0f));
    ImGui::SetNextWindowSize(ImVec2(300.0f, 100.0f));
    ImGui::Begin("Picker Host");
    VorrelEditor::TexturePicker("Diffuse", texture);
    ImGui::End();
  }
  std::shared_ptr<Texture> texture;
};

TEST_F(FileExplorerTest, ATextureDraggedOntoATexturePickerIsAssigned) {
  auto host = Add<PickerHost>();
  Click(Directories(), "/Resources");
  Frame();
  ASSERT_TRUE(HoverButton(Directories(), "/Textures"));
  Mouse(0, true);
  Frame();
  Mouse(0, false);
  Frame();
  // Read before the drag starts, since the first asset of the folder is the one drawn in cell (0,
  // 0); at throws if the folder is empty.
  const std::shared_ptr<Asset> first = explorer->GetCurrentFolder()->assets.at(0);
  MouseTo(Cell(0, 0));
  Frame();
  Mouse(0, true);
  Frame();
  ImGuiWindow* target = Find("Picker Host");
  const ImVec2 button(target->DC.CursorStartPos.x + 20.0f, target->DC.CursorStartPos.y + 8.0f);
  // Stopping halfway turns the press into a drag before the pointer reaches the picker. The two
  // frames over the button then let the picker become the drop target before the release.
  MouseTo(ImVec2((Cell(0, 0).x + button.x) / 2.0f, (Cell(0, 0).y + button.y) / 2.0f));
  Frame();
  MouseTo(button);
  Frames(2);
  Mouse(0, false);
  Frames(2);
  EXPECT_EQ(host->texture, first);
  // Without this check, a null first asset and an untouched picker would count as equal.
  EXPECT_NE(host->texture, nullptr);
}

TEST_F(FileExplorerTest, ANameTooLongForThePayloadOffersNoDrag) {
  // 128 characters and the terminating zero make 129 bytes, one more than the payload holds.
  const std::string longName(128, 'x');
  // The file name is cut to 123 characters plus ".json", 128 in all, while the full name goes into
  // the "Name" field, which is the one the asset is found by below.
  dir.Write("Resources/Sprites/" + longName.substr(0, 123) + ".json",
            R"({"Type": "Sprite", "Name": ")" + longName + R"(", "Texture": "File.dds", "Rows": 1, "Columns": 1})");
  Scan();
  Frames(1);
  OpenSprites();
  const auto& assets = explorer->GetCurrentFolder()->assets;
  const auto at = std::find_if(assets.begin(), assets.end(), [&](const auto& asset) { return asset->name == longName; });
  ASSERT_NE(at, assets.end());
  // The folder holds only three sprites, so the index in the list serves directly as the column of
  // the first row.
  const ImVec2 cell = Cell(static_cast<int>(at - assets.begin()), 0);
  MouseTo(cell);
  Frame();
  Mouse(0, true);
  Frame();
  MouseTo(ImVec2(cell.x + 30.0f, cell.y + 30.0f));
  Frames(2);
  EXPECT_EQ(ImGui::GetDragDropPayload(), nullptr);
  Mouse(0, false);
  Frames(2);
}

TEST_F(FileExplorerTest, IconSlotsWithoutATextureDrawPlainButtons) {
  // No "File.dds" loaded: the generic slots are empty; the sprite saved without a texture has
  // its own slot empty too.
  std::filesystem::remove_all(dir.Path() / "Resources" / "Textures");
  dir.Write("Resources/Sprites/Bare.json", R"({"Type": "Sprite", "Name": "Bare.json", "Rows": 1, "Columns": 1})");
  Scan();
  std::shared_ptr<Sprite> ship = AssetManager::GetAssetManager()->GetSprites()["Ship.json"];
  ASSERT_NE(ship, nullptr);
  // Four bytes of 255 make one white pixel. The temporary vector lives until the end of this
  // statement, long enough for the call to read it.
  ship->texture = Texture::CreateFromPixels(std::vector<unsigned char>(4, 255).data(), 1, 1);
  ASSERT_TRUE(AssetManager::GetAssetManager()->SaveAssetToFile(ship, "Ship", "Resources/Sprites/"));
  // The sprite is saved once with a texture and once without, so the explorer is drawn after its
  // icon has gone from something to nothing.
  ship->texture.reset();
  ASSERT_TRUE(AssetManager::GetAssetManager()->SaveAssetToFile(ship, "Ship", "Resources/Sprites/"));
  Frames(1);
  OpenSprites();
  const std::string text = Frame();
  // Missing icons must not hide an asset: both names are still listed under their plain buttons.
  EXPECT_TRUE(Contains(text, "Bare.json")) << text;
  EXPECT_TRUE(Contains(text, "Ship.json")) << text;
}

TEST_F(FileExplorerTest, TheFilePopupCreatesRefreshesAndDeletesOnlyARightPressedAsset) {
  auto materialWindow = Add<VorrelEditor::MaterialWindow>("Material Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  auto spriteWindow = Add<VorrelEditor::SpriteWindow>("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  auto animationWindow = Add<VorrelEditor::AnimationWindow>("Animation Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  for (const char* name : {"Material Window", "Sprite Window", "Animation Window"}) editor->CloseWindow(name);
  OpenSprites();

  // A right click in the empty part of the pane opens the menu, without "Delete Asset".
  ImGuiWindow* files = Files();
  // Twenty pixels in from the bottom right corner, clear of the two sprites in the first row, so
  // the click lands on no asset.
  const ImVec2 empty(files->Pos.x + files->Size.x - 20.0f, files->Pos.y + files->Size.y - 20.0f);
  ClickAt(empty, 1);
  ImGuiWindow* popup = FindPopup(files, "File Popup");
  ASSERT_NE(popup, nullptr);
  std::string text = Frame();
  EXPECT_TRUE(Contains(text, "Create Material")) << text;
  EXPECT_FALSE(Contains(text, "Delete Asset")) << text;
  EXPECT_EQ(explorer->GetSelectedAsset(), nullptr);

  // The window a button opens takes the focus, which closes the menu the usual ImGui way.
  const struct {
    const char* button;
    std::shared_ptr<VorrelEditor::EditorWindow> window;
  } creates[] = {{"Create Material", materialWindow}, {"Create Sprite", spriteWindow}, {"Create Animation", animationWindow}};
  for (const auto& c : creates) {
    Click(popup, c.button);
    EXPECT_TRUE(c.window->layout.open && c.window->layout.wasOpen) << c.button;
    Frame();
    // Opens the menu again for the next button, and after the last round leaves it open for
    // "Create Scene" below.
    ClickAt(empty, 1);
  }
  for (const char* name : {"Material Window", "Sprite Window", "Animation Window"}) editor->CloseWindow(name);
  Frame();

  // "Create Scene": one index past the number of scenes known, "Default" counted.
  std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
  // "Default" and "Level.json" make two, so the new scene asks for index 3 and its file name
  // begins with that number.
  ASSERT_EQ(scenes->GetSceneCount(), 2u);
  std::shared_ptr<GameObject> someone = GameObjectManager::GetGameObjectManager()->Instantiate("Someone");
  // Something has to be selected first, or the empty selection after "Create Scene" would show
  // nothing.
  editor->SelectObject(someone);
  Click(popup, "Create Scene");
  EXPECT_TRUE(editor->selection.empty());
  EXPECT_EQ(scenes->GetRequestedIndex(), 3);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Resources" / "Scene" / "3Scene.json"));
  Frame();
  // Holding the right button on "Ship.json" selects it (its first frame only closes the open
  // menu); a right click opens the menu again, now with "Delete Asset".
  MouseTo(Cell(1, 0));
  Mouse(1, true);
  Frames(2);
  Mouse(1, false);
  Frame();
  ClickAt(Cell(1, 0), 1);
  std::shared_ptr<Sprite> ship = AssetManager::GetAssetManager()->GetSprites()["Ship.json"];
  EXPECT_EQ(explorer->GetSelectedAsset(), ship);
  // Looked up again because the menu was closed and then reopened from an asset instead of the
  // empty part of the pane.
  popup = FindPopup(Files(), "File Popup");
  text = Frame();
  ASSERT_TRUE(Contains(text, "Delete Asset")) << text;
  Click(popup, "Delete Asset");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Resources" / "Sprites" / "Ship.json"));
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM_DEBUG] Deleted Asset: Resources/Sprites/Ship.json");
  EXPECT_EQ(explorer->GetSelectedAsset(), ship) << "kept after the delete";
  EXPECT_TRUE(ImGui::IsPopupOpen(popup->PopupId, 0)) << "the menu stays open after a button";
  // The menu and the selection both outlast the first delete, so the same button can be pressed
  // again; the file is gone by now and the failure is logged.
  Click(popup, "Delete Asset");
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM_DEBUG] Fail to delete Asset: Resources/Sprites/Ship.json");

  // "Refresh Assets" loads the tree again and starts from the top level with nothing selected.
  dir.Write("Resources/Sprites/Later.json", SpriteFile("Later.json"));
  // Holding the old folder keeps it alive, so the new one cannot be given the same address and the
  // comparison after the refresh is a real one.
  const std::shared_ptr<Folder> before = TopFolder("/Resources");
  Click(popup, "Refresh Assets");
  EXPECT_NE(TopFolder("/Resources"), before);
  EXPECT_EQ(AssetManager::GetAssetManager()->GetSprites().count("Later.json"), 1u);
  EXPECT_EQ(explorer->GetCurrentFolder(), nullptr);
  EXPECT_EQ(explorer->GetSelectedAsset(), nullptr);
  text = Frame();
  // The menu offers the delete only while an asset is selected, and the refresh has cleared the
  // selection.
  EXPECT_FALSE(Contains(text, "Delete Asset")) << text;
}

}  // namespace
}  // namespace EditorTests
