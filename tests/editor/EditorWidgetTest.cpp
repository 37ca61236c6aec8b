/*
 * Runs the text, number and asset-picker widgets through simulated ImGui frames and checks the
 * values they leave in the caller's variables. A test hands a draw lambda to an ImGuiHarness,
 * which supplies the frames, clicks and typing, and the lambda captures those variables by
 * reference so that the test can read them afterwards. The picker tests also share the global
 * AssetManager: SetUp puts one "Crate" into three of its maps and TearDown takes it out again.
 * Clicks are aimed at what an earlier frame drew, so a plain frame comes before a click on
 * something new.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "AssetPickers.h"
#include "EditorWidgets.h"
#include "ImGuiHarness.h"
#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/text/Font.h"

namespace {

using namespace VorrelEngine;
using VorrelEditor::InputTextString;

TEST(TextFieldTest, AFittingTextIsWrittenBackEveryFrameCutAtItsFirstZeroByte) {
  ImGuiHarness ui;
  // The explicit length of 5 keeps the zero byte and "cd" in the string; built from the literal
  // alone it would already end at "ab" and the test would prove nothing.
  std::string text("ab\0cd", 5);
  ui.Frame([&] { InputTextString("Name", text); });
  EXPECT_EQ(text, "ab");
}

// Longer than the buffer: looking keeps it whole; an edit writes back what the buffer held.
TEST(TextFieldTest, ALongTextStaysWholeUntilItIsEdited) {
  ImGuiHarness ui;
  const std::string longText(300, 'x');
  std::string comment = longText;
  ui.Frame([&] { InputTextString("Comment", comment); });
  ui.Frame([&] { VorrelEditor::InputTextMultilineString("Message", comment); });
  EXPECT_EQ(comment, longText);

  ui.Type(0, "y", [&] { InputTextString("Comment", comment); });
  EXPECT_LT(comment.size(), 256u);
  EXPECT_EQ(comment.back(), 'y');
}

TEST(NumberFieldTest, TheIntegerFieldEditsTheLow32BitsAndStoresNegativesAsZero) {
  ImGuiHarness ui;
  // 2^32 + 7 has a bit above the low 32, so one frame without any edit is enough to bring it down
  // to 7.
  std::uint64_t value = (std::uint64_t{1} << 32) + 7;
  ui.Frame([&] { VorrelEditor::InputIntField("Seed", value); });
  EXPECT_EQ(value, 7u);
  ui.Type(0, "-5", [&] { VorrelEditor::InputIntField("Seed", value); });
  EXPECT_EQ(value, 0u);
}

TEST(NumberFieldTest, TheFloatFieldSaysWhenTheValueChanged) {
  ImGuiHarness ui;
  float value = 1.0f;
  bool changed = false;
  // The widget call stands left of ||, so it runs on every frame; with the operands swapped,
  // short-circuiting would stop drawing the field after the first change.
  ui.Type(0, "2.5", [&] { changed = VorrelEditor::InputFloat3Decimals("Zoom", value) || changed; });
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(changed);
}

// The asset pickers, each over a map holding one asset "Crate" beside whatever is loaded.
class AssetPickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto assets = AssetManager::GetAssetManager();
    sprite = std::make_shared<Sprite>();
    sprite->name = "Crate";
    assets->GetSprites()["Crate"] = sprite;
    texture = std::make_shared<Texture>("", false);
    texture->name = "Crate";
    assets->GetTextures()["Crate"] = texture;
    clip = std::make_shared<AudioClip>(nullptr);
    clip->name = "Crate";
    assets->GetAudioClips()["Crate"] = clip;
  }
  // The manager outlives the test, so a "Crate" left behind would still be in the maps for the
  // tests that follow.
  void TearDown() override {
    auto assets = AssetManager::GetAssetManager();
    assets->GetSprites().erase("Crate");
    assets->GetTextures().erase("Crate");
    assets->GetAudioClips().erase("Crate");
  }

  // The id of `text` inside the harness window, where the pickers draw.
  static ImGuiID IdOf(const std::string& text) { return ImGui::GetID(text.c_str()); }

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<AudioClip> clip;
};

// One picker with the ImGui names it is expected to use. ImGui hides what follows "##" in a label
// but hashes it into the id, so "None##SpritesField" shows "None" and still differs from another
// picker's "None".
struct PickerCase {
  const char* name;
  const char* emptyButton;
  const char* popup;
  // Draws the picker "Field" over its own slot; `chosen` says what the slot holds now.
  std::function<void()> draw;
  std::function<std::string()> chosen;
  // "Crate"'s place among the popup's entries: after the clearing one, in name order.
  int entry;
};

template <typename T>
int EntryOf(const AssetMap<T>& map, const std::string& key) {
  // The 1 skips the clearing entry at 0. With "Crate" alone in the map the result is 1; with one
  // name sorting before it, 2. The key must be present, or the result points past the last entry.
  return 1 + static_cast<int>(std::distance(map.begin(), map.find(key)));
}

// Opens each picker from its empty button, picks "Crate", then clears it with the popup's first
// entry: the sprite picker clears to the invalid sprite, the others to no asset at all.
TEST_F(AssetPickerTest, EachPickerOpensItsPopupPicksAnAssetAndClears) {
  auto assets = AssetManager::GetAssetManager();
  std::shared_ptr<Sprite> spriteSlot;
  std::shared_ptr<Shader> shaderSlot;
  std::shared_ptr<Texture> textureSlot;
  std::shared_ptr<AudioClip> clipSlot;
  std::shared_ptr<Font> fontSlot;
  const auto nameOf = [](const auto& slot) -> std::string { return slot ? slot->name : "<empty>"; };
  // The lambdas hold the slots by reference and so see each later pick, but EntryOf runs once,
  // here: the maps must not change while the cases run.
  const PickerCase cases[] = {
      {"sprite", "None##SpritesField", "Sprites##Field", [&] { VorrelEditor::SpritePicker("Field", spriteSlot); },
       [&] { return spriteSlot == assets->GetInvalidSprite() ? "<invalid>" : nameOf(spriteSlot); },
       EntryOf(assets->GetSprites(), "Crate")},
      {"texture", "None##Textures", "Textures", [&] { VorrelEditor::TexturePicker("Field", textureSlot); },
       [&] { return nameOf(textureSlot); }, EntryOf(assets->GetTextures(), "Crate")},
      {"audio clip", "None##AudioClipsField", "AudioClips##Field",
       [&] { VorrelEditor::AudioClipPicker("Field", clipSlot); }, [&] { return nameOf(clipSlot); },
       EntryOf(assets->GetAudioClips(), "Crate")},
  };
  // Runs parallel to cases through index, so a new case needs its entry here at the same place.
  const char* cleared[] = {"<invalid>", "<empty>", "<empty>"};
  int index = 0;
  for (const PickerCase& c : cases) {
    // A new harness for each case keeps an open popup or a focused item from reaching the next
    // picker.
    ImGuiHarness ui;
    ImGuiID emptyId = 0;
    bool popupOpen = false;
    // Both the id and the popup query depend on ImGui's current window and id stack, so they are
    // taken inside the frame, beside the picker, and carried out through the captured variables.
    const auto draw = [&] {
      emptyId = IdOf(c.emptyButton);
      c.draw();
      popupOpen = ImGui::IsPopupOpen(c.popup);
    };
    ui.Frame(draw);
    ui.Click(ui.First(), draw);
    // Comparing ids shows that the item clicked was the empty button under its expected name, not
    // just whatever came first in the window.
    EXPECT_EQ(ui.context->LastActiveId, emptyId) << c.name << ": the empty button";
    ASSERT_TRUE(popupOpen) << c.name;
    ui.Frame(draw);
    ui.Click(ui.PopupItem(c.entry), draw);
    EXPECT_EQ(c.chosen(), "Crate") << c.name;
    EXPECT_FALSE(popupOpen) << c.name << ": picking closes the popup";

    // The slot now holds "Crate", so the button is no longer the empty one and its id is not
    // compared again.
    ui.Click(ui.First(), draw);
    ui.Frame(draw);
    ui.Click(ui.PopupItem(0), draw);
    EXPECT_EQ(c.chosen(), cleared[index]) << c.name;
    ++index;
  }
}

// The fixture adds no shader or font, so only the clearing entry is picked, on slots that start
// out null.
TEST_F(AssetPickerTest, ShaderAndFontPickersShowNoneAndClearToNoAsset) {
  struct Case {
    const char* name;
    const char* emptyButton;
    const char* popup;
    std::function<void()> draw;
    std::function<bool()> empty;
  };
  auto shader = std::make_shared<std::shared_ptr<Shader>>();
  auto font = std::make_shared<std::shared_ptr<Font>>();
  const Case cases[] = {
      {"shader", "None##Shaders", "Shaders", [&] { VorrelEditor::ShaderPicker("Field", *shader); },
       [&] { return *shader == nullptr; }},
      {"font", "None##Fonts", "Fonts", [&] { VorrelEditor::FontPicker("Field", *font); },
       [&] { return *font == nullptr; }},
  };
  for (const Case& c : cases) {
    ImGuiHarness ui;
    ImGuiID emptyId = 0;
    bool popupOpen = false;
    const auto draw = [&] {
      emptyId = IdOf(c.emptyButton);
      c.draw();
      popupOpen = ImGui::IsPopupOpen(c.popup);
    };
    ui.Frame(draw);
    ui.Click(ui.First(), draw);
    EXPECT_EQ(ui.context->LastActiveId, emptyId) << c.name;
    ASSERT_TRUE(popupOpen) << c.name;
    ui.Frame(draw);
    ui.Click(ui.PopupItem(0), draw);
    EXPECT_FALSE(popupOpen) << c.name;
    EXPECT_TRUE(c.empty()) << c.name;
  }
}

// A name dragged from a source drawn above the picker and released over the picker's button.
template <typename Draw>
void DropName(ImGuiHarness& ui, const char* type, const std::string& name, Draw picker) {
  // Filled in during the draw with the cursor position just before the picker, which is where its
  // top left corner will be.
  ImVec2 target;
  const auto draw = [&] {
    ImGui::Button("Source");
    if (ImGui::BeginDragDropSource()) {
      // The extra byte sends the terminating zero along, so the receiver can read the payload as a
      // C string.
      ImGui::SetDragDropPayload(type, name.c_str(), name.size() + 1);
      ImGui::EndDragDropSource();
    }
    target = ImGui::GetCursorScreenPos();
    picker();
  };
  ImGuiIO& io = ImGui::GetIO();
  ui.Frame(draw);
  io.MousePos = ui.First();
  io.MouseDown[0] = true;
  ui.Frame(draw);
  // Ten pixels each way is about 14 in all, past ImGui's default drag threshold of 6, so the held
  // press becomes a drag.
  io.MousePos = ImVec2(ui.First().x + 10.0f, ui.First().y + 10.0f);
  ui.Frame(draw);
  io.MousePos = ImVec2(target.x + 4.0f, target.y + 4.0f);
  ui.Frame(draw);
  ui.Frame(draw);
  // The drop is delivered on release, so the pointer has to be resting over the picker before the
  // button goes up.
  io.MouseDown[0] = false;
  ui.Frame(draw);
  ui.Frame(draw);
}

TEST_F(AssetPickerTest, ADroppedNameAssignsTheAssetOfExactlyThatNameAndAnUnknownOneNothing) {
  struct Case {
    const char* type;
    std::string dropped;
    bool assigned;
  };
  // "Crat" is a prefix of the real name, "Crates" extends it and the last is empty, so a partial
  // match or a fallback would show up as an assignment.
  const Case cases[] = {{"Sprite", "Crate", true},   {"Sprite", "Crat", false},   {"Texture", "Crate", true},
                        {"Texture", "Crates", false}, {"AudioClip", "Crate", true}, {"AudioClip", "", false}};
  for (const Case& c : cases) {
    ImGuiHarness ui;
    std::shared_ptr<Sprite> spriteSlot;
    std::shared_ptr<Texture> textureSlot;
    std::shared_ptr<AudioClip> clipSlot;
    const std::string type = c.type;
    DropName(ui, c.type, c.dropped, [&] {
      if (type == "Sprite") VorrelEditor::SpritePicker("Sprite", spriteSlot);
      if (type == "Texture") VorrelEditor::TexturePicker("Texture", textureSlot);
      if (type == "AudioClip") VorrelEditor::AudioClipPicker("Clip", clipSlot);
    });
    const bool assigned = (type == "Sprite" && spriteSlot == sprite) || (type == "Texture" && textureSlot == texture) ||
                          (type == "AudioClip" && clipSlot == clip);
    // Checked beside assigned because a wrong asset in a slot also leaves assigned false; an
    // unknown name must leave all three slots null.
    const bool anything = spriteSlot || textureSlot || clipSlot;
    EXPECT_EQ(assigned, c.assigned) << c.type << " \"" << c.dropped << "\"";
    EXPECT_EQ(anything, c.assigned) << c.type << " \"" << c.dropped << "\"";
  }
}

}  // namespace
