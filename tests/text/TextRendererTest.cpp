/*
 * Checks how TextRenderer is stored, read back, cloned and rendered with nothing to draw, all
 * without a GL context. The round trip goes through a real JSON file into a fresh renderer, so a
 * value lost while writing or reading shows up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetManager.h"
#include "graphics/text/TextRenderer.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

// The first Step takes the root's opening brace. Each later Step should land on a key whose value
// Deserialize consumes, leaving the next Step on another key or on the root's EndObject. A failed
// Step also ends the loop, so the caller's own expectations must catch values that were not
// reached.
std::shared_ptr<TextRenderer> ReadBack(const std::string& json) {
  TestSupport::JsonInput input(json);
  auto read = std::make_shared<TextRenderer>();
  EXPECT_TRUE(input.Step());
  while (input.Step() && !input.Handler().IsType("EndObject")) {
    EXPECT_TRUE(read->Deserialize(input.Reader(), input.Stream(), input.Handler())) << input.Handler().text;
  }
  return read;
}

TEST(TextRendererTest, StoresItsKeysAndReadsThemBack) {
  TextRenderer text;
  EXPECT_EQ(text.size, 24u);
  EXPECT_EQ(text.alignment, LEFT);
  EXPECT_EQ(text.blendMode, MULTIPLY);
  text.message.text = "Score\n100";
  text.size = (std::uint64_t{1} << 32) + 48;  // only the low 32 bits are stored
  text.spacing = 0.25f;
  text.colour = Colour(0.5f, 0.25f, 1.0f, 0.75f);
  text.isWorldSpace = true;
  text.alignment = RIGHT;
  text.sortingOrder = 3;
  const std::string written = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    text.Serialize(writer);
    writer.EndObject();
  });
  // An unset font is written as an empty name, the size 2^32 + 48 comes out as 48, and RIGHT is
  // stored as the number 2.
  for (const char* key : {"\"Font\": \"\"", "\"Font Size\": 48", "\"IsWorldSpace\": true", "\"Alignment\": 2"}) {
    EXPECT_NE(written.find(key), std::string::npos) << key << " in " << written;
  }
  const auto read = ReadBack(written);
  EXPECT_EQ(read->message.text, "Score\n100");
  EXPECT_EQ(read->size, 48u);
  EXPECT_FLOAT_EQ(read->spacing, 0.25f);
  EXPECT_TRUE(read->colour == text.colour);
  EXPECT_TRUE(read->isWorldSpace);
  EXPECT_EQ(read->alignment, RIGHT);
  EXPECT_EQ(read->sortingOrder, 3);
  EXPECT_EQ(read->font, nullptr) << "no font of that name is loaded";
}

TEST(TextRendererTest, NegativeFontSizeIsRefusedWithAnErrorLine) {
  // The history is shared across tests, so it is emptied first; otherwise an older error could
  // satisfy the checks below.
  Debug::ClearHistories();
  const auto read = ReadBack(R"({"Font Size": -12, "Message": "hi"})");
  EXPECT_EQ(read->size, 24u) << "the size stays";
  EXPECT_EQ(read->message.text, "hi") << "the rest of the entry still loads";
  ASSERT_FALSE(Debug::GetErrorHistory().empty());
  EXPECT_NE(Debug::GetErrorHistory().back().find("Font Size -12 is negative"), std::string::npos);
}

TEST(TextRendererTest, CloneKeepsWhatItDrawsWithButNoOwner) {
  TextRenderer text;
  text.message.text = "Title";
  text.colour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
  text.alignment = CENTER;
  text.isWorldSpace = true;
  // Size, alignment and blend mode all differ from their defaults of 24, LEFT and MULTIPLY, so a
  // Clone that only made a new renderer would fail.
  text.size = 60;
  text.spacing = 2.0f;
  text.sortingOrder = 4;
  text.blendMode = ADDITION;
  const auto copy = std::dynamic_pointer_cast<TextRenderer>(text.Clone());
  // The cast gives null if Clone made another type; the assertion stops the test before the
  // pointer is used.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "TextRenderer");
  EXPECT_NE(copy->GetObjectID(), text.GetObjectID());
  EXPECT_EQ(copy->GetGameObject(), nullptr);
  EXPECT_EQ(copy->message.text, "Title");
  EXPECT_TRUE(copy->colour == text.colour);
  EXPECT_EQ(copy->alignment, CENTER);
  EXPECT_TRUE(copy->isWorldSpace);
  EXPECT_EQ(copy->size, 60u);
  EXPECT_FLOAT_EQ(copy->spacing, 2.0f);
  EXPECT_EQ(copy->sortingOrder, 4);
  EXPECT_EQ(copy->blendMode, ADDITION);
}

TEST(TextRendererTest, WithoutAFontOrAnOwnerNothingIsDrawn) {
  // No GL context exists here: a draw that reached GL would crash.
  TextRenderer unowned;
  unowned.message.text = "never";
  unowned.Render();
  EXPECT_EQ(unowned.shader, nullptr) << "\"Font.shader\" is not loaded";
  // The expected scale for size 24 is therefore 0.125 / 128, or 1/1024.
  EXPECT_FLOAT_EQ(TextRenderer::ScaleFor(24) * 128.0f, 0.125f) << "a full glyph is 0.125 units high at 24";
}

}  // namespace
