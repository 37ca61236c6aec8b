/*
 * Checks how an emitter's settings are written to JSON and read back, including keys under older
 * names that are converted on reading. Written produces the text and ReadKeys feeds text to
 * Deserialize key by key, so a test can compare the results, the fields and the logged lines.
 * Texture keys hold names that are looked up in the shared AssetManager, which SetUp fills with
 * two textures and TearDown empties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "graphics/Texture.h"
#include "graphics/particles/Emitter.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;

namespace {

class EmitterStorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    Debug::ClearHistories();
    spark = std::make_shared<Texture>("spark.png", false);  // loads nothing, so needs no GL
    // The name is what gets written to the file, and it has to match the map key below for a
    // lookup to find this texture again.
    spark->name = "spark.png";
    smoke = std::make_shared<Texture>("smoke.png", false);
    smoke->name = "smoke.png";
    auto& textures = AssetManager::GetAssetManager()->GetTextures();
    textures["spark.png"] = spark;
    textures["smoke.png"] = smoke;
    // Drops anything logged while the textures were made, so a test sees only its own lines.
    Debug::ClearHistories();
  }
  // The manager outlives the test, so its whole texture map is cleared, not just the two entries
  // added here.
  void TearDown() override { AssetManager::GetAssetManager()->GetTextures().clear(); }

  // Feeds every key of a one-object text to the emitter, one call per key; each call's result.
  static std::vector<bool> ReadKeys(Emitter& emitter, const std::string& json) {
    TestSupport::TempDir dir;
    JsonFileReader reader(dir.Write("emitter.json", json));
    std::vector<bool> results;
    // Steps onto the opening brace; the loop's first step then lands on the first key. Deserialize
    // has to consume the whole value, or the next step would not reach a key.
    reader.Step();
    while (reader.Step() && !reader.GetHandler().IsType("EndObject")) {
      results.push_back(emitter.Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
    }
    return results;
  }

  static std::string Written(Emitter& emitter) {
    return TestSupport::WriteJson([&](Json::Writer& writer) {
      // Serialize writes keys and values without the enclosing braces, so they are supplied here.
      writer.StartObject();
      emitter.Serialize(writer);
      writer.EndObject();
    });
  }

  static std::vector<std::string> SystemDebugLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Debug::GetSystemHistory()) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test. The prefix is 15 characters long, and substr cuts it off.
      if (line.rfind("[SYSTEM_DEBUG] ", 0) == 0) lines.push_back(line.substr(15));
    }
    return lines;
  }

  std::shared_ptr<Texture> spark;
  std::shared_ptr<Texture> smoke;
};

// The order is part of the check: the test below expects the keys in the text in just this
// sequence, so a new stored key belongs at its written position.
const char* const StoredKeys[] = {
    "Play Once",          "Random Between Two Strength",     "Min Strength",
    "Max Strength",       "Direction",                       "Spray Angle",
    "Particle Rotation",  "Emitter Duration",                "Emission Rate",
    "Using Unscaled Delta Time", "Particle Position",        "Random Lifetime",
    "Particle Lifetime",  "Random Between Two Acceleration", "Particle Acceleration",
    "Random Between Two Speed", "Particle Speed",            "Random Between Two Scales",
    "Particle Scale",     "Colour Option",                   "Start Colour 1",
    "Start Colour 2",     "Alpha Blend",                     "Spawn from Center",
    "End Colour",         "Random Between Two Texture",      "Texture 1",
    "Texture 2",          "Emitter Type",                    "Box Size",
};

// The fractions used here are exact in binary, such as 0.125 and 90.25, so they survive the trip
// through text unchanged. Both textures must be set, because an unset one is not written.
void FillEveryStoredSetting(Emitter& e, const std::shared_ptr<Texture>& first, const std::shared_ptr<Texture>& second) {
  e.playOnce = true;
  e.randomBetweenTwoStrength = true;
  e.baseStrength = 3;
  e.maxStrength = 8;
  e.direction = 45.5f;
  e.sprayAngle = 90.25f;
  e.particleRotation = 12.5f;
  e.duration = 4.0f;
  e.emissionRate = 0.125f;
  e.usingUnscaledDeltaTime = true;
  e.particlePosition = Vector2(1.5f, -2.0f);
  e.randomLifetime = true;
  e.lifetime = Vector2(0.5f, 2.5f);
  e.randomBetweenTwoAcceleration = true;
  e.acceleration = Vector2(-1.0f, 3.0f);
  e.randomBetweenTwoSpeed = true;
  e.speed = Vector2(2.0f, 7.0f);
  e.randomBetweenTwoScales = true;
  e.particleScale = Vector2(0.25f, 0.75f);
  e.colourOption = RANDOM_BETWEEN_TWO_COLOUR;
  e.baseStartColour = Colour(1.0f, 0.5f, 0.25f, 1.0f);
  e.alternateStartColour = Colour(0.0f, 0.75f, 1.0f, 0.5f);
  e.alphaBlend = true;
  e.spawnFromCenter = true;
  e.endColour = Colour(0.125f, 0.25f, 0.5f, 0.0f);
  e.randomBetweenTwoTexture = true;
  e.texture1 = first;
  e.texture2 = second;
  e.emitterType = BOX_EMITTER;
  e.boxSize = Vector2(6.0f, 2.0f);
}

TEST_F(EmitterStorageTest, WritesEveryKeyInOrderAfterTheDrawableKeysAndReadsThemBack) {
  Emitter original;
  FillEveryStoredSetting(original, spark, smoke);
  const std::string text = Written(original);

  // "Blend Mode" is the last of the drawable keys, so the emitter's own keys must all come after
  // it.
  std::size_t last = text.find("\"Blend Mode\"");
  ASSERT_NE(last, std::string::npos) << text;
  for (const char* key : StoredKeys) {
    const std::size_t at = text.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key << "\n" << text;
    // Each key must start beyond the previous one, which proves the order as well as the presence.
    EXPECT_GT(at, last) << key;
    last = at;
  }
  EXPECT_NE(text.find("\"Texture 1\": \"spark.png\""), std::string::npos);
  EXPECT_NE(text.find("\"Direction\": 45.5"), std::string::npos);

  Emitter read;
  for (const bool result : ReadKeys(read, text)) EXPECT_TRUE(result);
  // Writing the read emitter again compares all stored values at once, so a key that is written
  // but not read back shows up here if its value differs from the default.
  EXPECT_EQ(Written(read), text);
  EXPECT_EQ(read.texture1, spark);
  EXPECT_EQ(read.texture2, smoke);
  EXPECT_EQ(read.emitterType, BOX_EMITTER);
  EXPECT_EQ(read.colourOption, RANDOM_BETWEEN_TWO_COLOUR);
  EXPECT_TRUE(SystemDebugLines().empty());
}

TEST_F(EmitterStorageTest, PlayStateAndPreviewAreNotStoredAndUnsetTexturesNotWritten) {
  Emitter emitter;
  emitter.playing = false;
  emitter.preview = true;
  const std::string text = Written(emitter);
  EXPECT_EQ(text.find("\"Texture 1\""), std::string::npos);
  EXPECT_EQ(text.find("\"Texture 2\""), std::string::npos);
  // Leaving off the first letter catches both spellings, "Preview" and "preview"; "laying" does
  // the same for the play state.
  EXPECT_EQ(text.find("review"), std::string::npos);
  EXPECT_EQ(text.find("laying"), std::string::npos);
}

TEST_F(EmitterStorageTest, ValuesOfTheWrongKindKeepTheMemberAndCountAsRead) {
  Emitter emitter;
  emitter.direction = 7.0f;
  // The kind of JSON token matters, not just its value: 90 is an integer where Direction wants a
  // fraction, 2.5 is a fraction where Min Strength wants an integer. Such a key still returns true
  // and is consumed, but the field keeps its old value.
  const auto results = ReadKeys(emitter, R"({"Direction": 90, "Play Once": 1, "Min Strength": 2.5,
                                             "Emission Rate": true})");
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
  EXPECT_FLOAT_EQ(emitter.direction, 7.0f);
  EXPECT_FALSE(emitter.playOnce);
  EXPECT_EQ(emitter.baseStrength, 1);
  EXPECT_FLOAT_EQ(emitter.emissionRate, 0.5f);

  // The same number written with a decimal point is accepted.
  ReadKeys(emitter, R"({"Direction": 90.0})");
  EXPECT_FLOAT_EQ(emitter.direction, 90.0f);
}

TEST_F(EmitterStorageTest, NumberTextThatFailsToConvertFailsOnlyItsKey) {
  Emitter emitter;
  const auto results =
      ReadKeys(emitter, R"({"Colour Option": "many", "Emitter Type": "2", "Min Strength": 6, "Colour Option": 1})");
  // "many" fails its own key and logs one line, but the reader stays in step, so the later keys
  // are read. A quoted "2" converts like a number, and the second Colour Option takes effect as 1.
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(emitter.emitterType, BOX_EMITTER);
  EXPECT_EQ(emitter.baseStrength, 6);
  EXPECT_EQ(emitter.colourOption, RANDOM_BETWEEN_TWO_GRADIENT);
  EXPECT_EQ(SystemDebugLines(),
            (std::vector<std::string>{"Deserialization Error: Colour Option has the unreadable value many."}));
}

TEST_F(EmitterStorageTest, TextureNamingNoLoadedTextureLeavesItEmpty) {
  Emitter emitter;
  // Set beforehand to show that an unknown name clears the texture and does not leave the old one
  // in place.
  emitter.texture1 = spark;
  EXPECT_EQ(ReadKeys(emitter, R"({"Texture 1": "nowhere.png", "Texture 2": "smoke.png"})"),
            (std::vector<bool>{true, true}));
  EXPECT_EQ(emitter.texture1, nullptr);
  EXPECT_EQ(emitter.texture2, smoke);
}

TEST_F(EmitterStorageTest, NotOnAKeyReadsNothing) {
  Emitter emitter;
  TestSupport::JsonInput input(R"({"Min Strength": 4})");
  // A single step stops on the opening brace, which is not a key.
  input.Step();
  EXPECT_FALSE(emitter.Deserialize(input.Reader(), input.Stream(), input.Handler()));
}

// One older key with its JSON, the single log line its conversion must produce, and a check of the
// field that receives the value.
struct OldKeyCase {
  const char* name;
  const char* json;
  const char* line;
  std::function<void(const Emitter&)> check;
};

void PrintTo(const OldKeyCase& c, std::ostream* os) { *os << c.name; }

class EmitterOldKeyTest : public EmitterStorageTest, public ::testing::WithParamInterface<OldKeyCase> {};

TEST_P(EmitterOldKeyTest, ConvertsWithOneLineNamingTheComponent) {
  const OldKeyCase& c = GetParam();
  Emitter emitter;
  // Moves the colour off its default, so the Start Colour case passes only if the value was really
  // read.
  emitter.baseStartColour = Colour(0.5f, 0.5f, 0.5f, 0.5f);
  for (const bool result : ReadKeys(emitter, c.json)) EXPECT_TRUE(result);
  c.check(emitter);
  EXPECT_EQ(SystemDebugLines(), (std::vector<std::string>{c.line}));
}

// The lines are compared whole, and they use two wordings, "ParticleSystem Component" and "Emitter
// ParticleSystem", so a change to either message must be repeated here. TwoColoursFalse first sets
// option 2, so that false has something to turn back to a single colour.
const OldKeyCase OldKeyCases[] = {
    {"Strength", R"({"Strength": 4})",
     "Deprecated Variable Strength in Emitter Game Object's ParticleSystem Component has been converted",
     [](const Emitter& e) { EXPECT_EQ(e.baseStrength, 4); }},
    {"TwoColoursTrue", R"({"Random Between Two Colours": true})",
     "Deprecated Variable Random Between Two Colours in Emitter Game Object's ParticleSystem Component has been "
     "converted",
     [](const Emitter& e) { EXPECT_EQ(e.colourOption, RANDOM_BETWEEN_TWO_GRADIENT); }},
    {"TwoColoursFalse", R"({"Colour Option": 2, "Random Between Two Colours": false})",
     "Deprecated Variable Random Between Two Colours in Emitter Game Object's ParticleSystem Component has been "
     "converted",
     [](const Emitter& e) { EXPECT_EQ(e.colourOption, SINGLE_COLOUR); }},
    {"StartColour", R"({"Start Colour": [{"r": 0.25, "g": 1.0, "b": 0.0, "a": 1.0}]})",
     "Deprecated Variable Start Colour in Emitter Game Object's Emitter ParticleSystem has been converted",
     [](const Emitter& e) { EXPECT_EQ(e.baseStartColour, Colour(0.25f, 1.0f, 0.0f, 1.0f)); }},
    {"Texture", R"({"Texture": "spark.png"})",
     "Deprecated Variable Texture in Emitter Game Object's Emitter ParticleSystem has been converted",
     [](const Emitter& e) {
       // Leaves the lambda if the texture is null, before the next line would dereference it.
       ASSERT_NE(e.texture1, nullptr);
       EXPECT_EQ(e.texture1->name, "spark.png");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, EmitterOldKeyTest, ::testing::ValuesIn(OldKeyCases),
                         [](const ::testing::TestParamInfo<OldKeyCase>& info) { return std::string(info.param.name); });

TEST_F(EmitterStorageTest, ConvertedFileSavesOnlyTheNewKeys) {
  Emitter emitter;
  ReadKeys(emitter, R"({"Strength": 4})");
  const std::string text = Written(emitter);
  EXPECT_NE(text.find("\"Min Strength\": 4"), std::string::npos) << text;
  // The quotes matter: without them the search would also find the new key "Min Strength".
  EXPECT_EQ(text.find("\"Strength\""), std::string::npos);
}

}  // namespace
