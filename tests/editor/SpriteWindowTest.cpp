/*
 * Checks the picture-fitting arithmetic on its own, then drives the sprite window through its own
 * buttons, popups and number fields. Sprite and texture files are laid out in a temporary folder
 * first, because opening the window starts with the asset scan that picks them up. From there a
 * test acts by clicking or typing, each of which draws frames. It then looks for the result in the
 * window's fields, in the preview's draw list, in the asset manager or in the JSON on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PictureFit.h"
#include "SpriteWindow.h"
#include "WindowTestBed.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::SpriteWindow;

// The ratio is width over height, so 256 x 128 gives 2. In a 300 x 300 area the full width of 300
// then needs a height of 300 / 2 = 150, which fits.
TEST(PictureFit, TheLargestSizeOfTheRatioInsideTheArea) {
  const struct {
    float ratio;
    ImVec2 area;
    ImVec2 size;
  } cases[] = {
      {2.0f, {300.0f, 300.0f}, {300.0f, 150.0f}},  // a 256 x 128 texture in 300 x 300
      {0.5f, {300.0f, 300.0f}, {150.0f, 300.0f}},
      {1.0f, {400.0f, 200.0f}, {200.0f, 200.0f}},  // wide area: full height
      {4.0f, {400.0f, 200.0f}, {400.0f, 100.0f}},  // ... unless that is too wide
      {0.5f, {200.0f, 400.0f}, {200.0f, 400.0f}},
      {0.25f, {200.0f, 400.0f}, {100.0f, 400.0f}},  // tall area: full width unless too tall
  };
  for (const auto& c : cases) {
    const ImVec2 size = VorrelEditor::FitPicture(c.ratio, c.area);
    EXPECT_FLOAT_EQ(size.x, c.size.x) << c.ratio << " in " << c.area.x << " x " << c.area.y;
    EXPECT_FLOAT_EQ(size.y, c.size.y) << c.ratio << " in " << c.area.x << " x " << c.area.y;
  }
}

// The JSON comes out on a single line, whereas a saved sprite is spread over indented lines.
// Comparing a file with this text therefore shows a rewrite even if the values stayed the same.
// The name goes in unescaped, so it must hold no quotes or backslashes.
std::string SpriteFile(const std::string& name, int rows, int columns) {
  return R"({"Type": "Sprite", "Name": ")" + name + R"(", "Texture": "Ship.png", "Rows": )" + std::to_string(rows) +
         R"(, "Columns": )" + std::to_string(columns) + "}";
}

class SpriteWindowTest : public WindowTestBed {
protected:
  void SetUp() override {
    WindowTestBed::SetUp();
    CopyShipped("Textures");
    dir.Write("Resources/Sprites/Sheet.json", SpriteFile("Sheet.json", 2, 2));
  }
  // Kept out of SetUp so that a test can still change the files before the scan. The frames drawn
  // here create the child windows that Settings and Preview look up by name; before that the
  // lookup gives null.
  void Open() {
    Scan();
    window = Add<SpriteWindow>("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
    Frames(2);
  }

  ImGuiWindow* Settings() { return Find("Sprite Window/Sprite Settings"); }
  ImGuiWindow* Preview() { return Find("Sprite Window/Sprite Preview"); }
  void PickTexture(const char* name) {
    // This click also draws a frame, so the popup exists when the next line searches for it. The
    // popup's name is derived from the id within the settings window, hence the same owner in both
    // lines.
    Click(Settings(), "Select Texture");
    Click(FindPopup(Settings(), "Texture Selection"), name);
  }
  // Typed into a focused integer field, replacing what it held.
  void Type(const char* field, const char* text) {
    // A field with step buttons keeps its text box in the id scope of its label.
    TypeInto(ImHashStr("", 0, Settings()->GetID(field)), text);
    // Enter is held for one frame and released in the next. Left down, it would not count as a new
    // press the next time a value is typed.
    ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_Enter]] = true;
    Frame();
    ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_Enter]] = false;
    Frame();
  }
  // Whether the preview drew an image of the texture whose far corner has these coordinates.
  bool PreviewDraws(const std::shared_ptr<Texture>& texture, ImVec2 uv) {
    // This is the list from the last drawn frame, so draw a frame after a change before asking.
    const ImDrawList& list = *Preview()->DrawList;
    for (const ImDrawCmd& command : list.CmdBuffer) {
      if (command.TextureId != VorrelEditor::ToTextureId(texture->GetId())) continue;
      for (unsigned int i = 0; i < command.ElemCount; ++i) {
        const ImDrawVert& vertex = list.VtxBuffer[list.IdxBuffer[static_cast<int>(command.IdxOffset + i)]];
        // Exact comparison works because the coordinates asked for are small whole numbers, which
        // a float holds exactly.
        if (vertex.uv.x == uv.x && vertex.uv.y == uv.y) return true;
      }
    }
    return false;
  }

  std::shared_ptr<SpriteWindow> window;
};

TEST_F(SpriteWindowTest, ANewSpriteFromATextureWithItsGridIsWrittenWithItsKeys) {
  Open();
  EXPECT_NE(window->GetFields().gridTexture, nullptr);
  PickTexture("Ship.png");
  // A reference, so the later checks see the window's current values without fetching them again.
  SpriteWindow::Fields& fields = window->GetFields();
  EXPECT_EQ(fields.rows, 1);
  EXPECT_EQ(fields.columns, 1);
  EXPECT_EQ(fields.fileName, "NewSprite");
  EXPECT_EQ(fields.folder, "Resources/Sprites/");
  Type("Rows", "2");
  Type("Columns", "4");
  EXPECT_EQ(fields.rows, 2);
  EXPECT_EQ(fields.columns, 4);
  Frame();
  EXPECT_TRUE(PreviewDraws(fields.texture, ImVec2(1.0f, 1.0f)));
  // The far corner is (columns, rows), so the 2 rows and 4 columns typed above put it at (4, 2)
  // and the box texture repeats once per cell.
  EXPECT_TRUE(PreviewDraws(fields.gridTexture, ImVec2(4.0f, 2.0f))) << "one box per frame cell";

  // Another texture keeps what was typed.
  fields.fileName = "Ships";
  PickTexture("File.dds");
  EXPECT_EQ(fields.texture, AssetManager::GetAssetManager()->GetTexture("File.dds"));
  EXPECT_EQ(fields.rows, 2);
  EXPECT_EQ(fields.fileName, "Ships");

  // A negative count ends up as 0. The 2 typed afterwards is what the saved file must show.
  Type("Rows", "-3");
  EXPECT_EQ(fields.rows, 0);
  Type("Rows", "2");
  Click(Settings(), "Save Sprite");
  // Saving empties the form, so the file is checked by its path and not through the fields.
  EXPECT_EQ(fields.texture, nullptr);
  const std::string text = TestSupport::ReadFile(dir.Path() / "Resources/Sprites/Ships.json");
  EXPECT_EQ(text, "{\n    \"Type\": \"Sprite\",\n    \"Name\": \"Ships.json\",\n    \"Texture\": \"File.dds\",\n"
                  "    \"Rows\": 2,\n    \"Columns\": 4\n}");
  // No scan has run since the save, so the new sprite must have been registered by saving itself.
  EXPECT_EQ(AssetManager::GetAssetManager()->GetSprites().count("Ships.json"), 1u);
}

TEST_F(SpriteWindowTest, EditingChangesTheSpriteInMemoryAtOnceAndItsFileOnlyOnSave) {
  Open();
  // Holding the pointer lets the test show that the window edits this very object and not a copy
  // of it.
  std::shared_ptr<Sprite> sheet = AssetManager::GetAssetManager()->GetSprites()["Sheet.json"];
  Click(Settings(), "Edit Sprite");
  Click(Settings(), "Select Sprite");
  Click(FindPopup(Settings(), "Sprite Selection"), "Sheet.json");
  EXPECT_EQ(window->GetFields().sprite, sheet);
  EXPECT_EQ(window->GetFields().fileName, "Sheet");
  Type("Columns", "5");
  EXPECT_EQ(sheet->columns, 5u);
  // Closing the window neither takes the edit back nor writes it: memory keeps 5 columns while the
  // file still has its original text.
  window->layout.open = false;
  Frames(2);
  EXPECT_EQ(sheet->columns, 5u);
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "Resources/Sprites/Sheet.json"), SpriteFile("Sheet.json", 2, 2));

  window->layout.open = true;
  Frame();
  Click(Settings(), "Save Sprite");
  EXPECT_EQ(window->GetFields().sprite, nullptr);
  // Scanning again before the check means the 5 is looked up afresh in the asset manager and not
  // read through the pointer held above.
  Scan();
  EXPECT_EQ(AssetManager::GetAssetManager()->GetSprites()["Sheet.json"]->columns, 5u);
}

TEST_F(SpriteWindowTest, WithoutBoxDdsThePreviewHasNoGrid) {
  // Has to happen before Open, whose scan would otherwise find the box texture that SetUp copied.
  std::filesystem::remove(dir.Path() / "Resources/Textures/Editor/Box.dds");
  Open();
  EXPECT_EQ(window->GetFields().gridTexture, nullptr);
  PickTexture("Ship.png");
  Frame();
  EXPECT_TRUE(PreviewDraws(window->GetFields().texture, ImVec2(1.0f, 1.0f)));
}

}  // namespace
}  // namespace EditorTests
