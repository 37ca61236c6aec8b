/*
 * Checks how a dialogue component writes its lines as JSON, reads them back and clones them. The
 * tests share one audio clip, registered under the name that the JSON uses, so a voice line read
 * back can be compared with it by pointer. Writing wraps the component's keys in an object;
 * reading feeds the keys to the component one at a time until the object ends or a key is refused.
 * Values of the wrong shape are skipped, while a bad key inside a line stops the read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "dialogue/Dialogue.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

// A clip "hello.wav" in the asset manager's table (it has no sound: its length is 0).
class DialogueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The debug histories are shared between tests, so they are emptied first to keep older
    // entries out of the log checks.
    Debug::ClearHistories();
    clip = std::make_shared<AudioClip>("");
    clip->name = "hello.wav";
    // Voice lines are stored by name and looked up in this table on reading, so the key has to
    // equal the clip's name.
    AssetManager::GetAssetManager()->GetAudioClips()["hello.wav"] = clip;
  }
  // The asset manager outlives the test, so the clip is taken out again; otherwise later tests
  // would find it.
  void TearDown() override { AssetManager::GetAssetManager()->GetAudioClips().erase("hello.wav"); }

  static std::string Written(Dialogue& dialogue) {
    return TestSupport::WriteJson([&](Json::Writer& writer) {
      // The component writes only its keys and values, so the braces around them have to come from
      // here.
      writer.StartObject();
      dialogue.Serialize(writer);
      writer.EndObject();
    });
  }

  // Reads every key of one object into the dialogue; false at the first key refused.
  static bool Read(Dialogue& dialogue, const std::string& json, std::string* lastToken = nullptr) {
    TestSupport::JsonInput input(json);
    bool read = false;
    // The first step takes the opening brace. Each later one lands on a key or on the end of the
    // object, which works only because Deserialize consumes the whole value of its key. Input that
    // runs out before the closing brace leaves the result false.
    if (input.Step()) {
      while (input.Step()) {
        if (input.Handler().IsType("EndObject")) {
          read = true;
          break;
        }
        if (!dialogue.Deserialize(input.Reader(), input.Stream(), input.Handler())) break;
      }
    }
    if (lastToken) *lastToken = input.Handler().text;
    return read;
  }

  static DialogueLines Line(const std::string& name, const std::string& text, int index,
                            std::shared_ptr<AudioClip> voice = nullptr) {
    DialogueLines line;
    line.name = name;
    line.line.text = text;
    line.index = index;
    line.voiceLine = std::move(voice);
    return line;
  }

  std::shared_ptr<AudioClip> clip;
};

TEST_F(DialogueTest, LinesAreWrittenWithTheirFourKeysInOrderAndReadBack) {
  Dialogue written;
  // The line break has to survive escaping, and the negative index its sign. The second line has
  // no clip, to cover a missing voice.
  written.lines = {Line("Captain", "Hold on.\nHere it comes.", 2, clip), Line("Pilot", "Copy.", -7)};
  const std::string text = Written(written);
  std::size_t last = text.find("\"Dialogue lines\"");
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(text.find("\"Hide Flags\""), last) << "the object keys first";
  // Each search starts behind the previous match, so the keys must come in this order, twice over.
  // Starting at "Dialogue lines" keeps the component's own "Name" from being counted.
  for (const char* key : {"Name", "Lines", "Index", "Voice Line", "Name", "Lines", "Index", "Voice Line"}) {
    const std::size_t at = text.find(std::string("\"") + key + "\"", last + 1);
    ASSERT_NE(at, std::string::npos) << key;
    last = at;
  }
  EXPECT_NE(text.find("\"Voice Line\": \"hello.wav\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Voice Line\": \"\""), std::string::npos) << "a line without a clip: " << text;

  Dialogue read;
  ASSERT_TRUE(Read(read, text));
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[0].name, "Captain");
  EXPECT_EQ(read.lines[0].line.text, "Hold on.\nHere it comes.");
  EXPECT_EQ(read.lines[0].index, 2);
  // Equal pointers show that reading found the registered clip and did not build a second one.
  EXPECT_EQ(read.lines[0].voiceLine, clip);
  EXPECT_EQ(read.lines[1].index, -7);
  EXPECT_EQ(read.lines[1].voiceLine, nullptr);
}

TEST_F(DialogueTest, NoLinesWriteAnEmptyArrayAndReadBackEmpty) {
  Dialogue written;
  const std::string text = Written(written);
  EXPECT_NE(text.find("\"Dialogue lines\": []"), std::string::npos) << text;
  Dialogue read;
  ASSERT_TRUE(Read(read, text));
  EXPECT_TRUE(read.lines.empty());
}

TEST_F(DialogueTest, KeysComeInAnyOrderMissingOnesKeepTheDefaultsAndLinesAreAppended) {
  Dialogue dialogue;
  // One line is present before the read, so the four elements read make five and land at positions
  // 1 to 4.
  dialogue.lines = {Line("Already", "here", 1)};
  ASSERT_TRUE(Read(dialogue, R"({"Dialogue lines": [
      {"Voice Line": "hello.wav", "Index": 4, "Lines": "Late", "Name": "Reversed"},
      {},
      {"Lines": "only text"},
      {"Voice Line": "missing.wav"}]})"));
  ASSERT_EQ(dialogue.lines.size(), 5u);
  EXPECT_EQ(dialogue.lines[0].name, "Already") << "read lines go after the ones present";
  EXPECT_EQ(dialogue.lines[1].name, "Reversed");
  EXPECT_EQ(dialogue.lines[1].line.text, "Late");
  EXPECT_EQ(dialogue.lines[1].index, 4);
  EXPECT_EQ(dialogue.lines[1].voiceLine, clip);
  // These are the empty object, the line with only text and the one naming a clip that is not in
  // the table. An unknown clip does not fail the read, and the length of a line without a clip is
  // 0 and not an error.
  for (std::size_t i : {2u, 3u, 4u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialogue.lines[i].index, 0);
    EXPECT_EQ(dialogue.lines[i].voiceLine, nullptr) << "no clip, or one that is not loaded";
    EXPECT_FLOAT_EQ(dialogue.lines[i].GetAudioLength(), 0.0f);
  }
  EXPECT_EQ(dialogue.lines[2].name, "");
  EXPECT_EQ(dialogue.lines[3].line.text, "only text");
}

// A value that is no array is taken and ignored as a whole: none of its inner keys becomes the
// component's own, and the keys after it are read in step. Elements that are no line are
// passed over, a nested array whole.
TEST_F(DialogueTest, ValuesThatAreNoListOfLinesArePassedOverWhole) {
  struct Case {
    const char* what;
    const char* json;
    std::size_t lines;
  };
  // Each case ends with an "Enabled" key, which is reached only if the value before it was
  // consumed exactly. In the last case the number, the string and the nested array are dropped, so
  // "Kept" is the single line.
  const Case cases[] = {
      {"an object", R"({"Dialogue lines": {"Name": "Renamed", "Inner": {"Enabled": false}}, "Enabled": true})", 0},
      {"a string", R"({"Dialogue lines": "none", "Enabled": true})", 0},
      {"a number", R"({"Dialogue lines": 3, "Enabled": true})", 0},
      {"elements that are no lines",
       R"({"Dialogue lines": [1, "two", [{"Name": "Nested"}, []], {"Name": "Kept"}], "Enabled": true})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogue dialogue;
    // Starts disabled, so that being enabled afterwards can only come from the outer key. The
    // inner "Enabled" and "Name" of the first case must have no effect.
    dialogue.SetEnabled(false);
    EXPECT_TRUE(Read(dialogue, c.json));
    EXPECT_EQ(dialogue.GetName(), "Dialogue");
    EXPECT_TRUE(dialogue.IsEnabled()) << "the key after the value is read as the component's";
    // Stops the test on a wrong count, before the first line is accessed below.
    ASSERT_EQ(dialogue.lines.size(), c.lines);
    if (c.lines) {
      EXPECT_EQ(dialogue.lines[0].name, "Kept");
    }
  }
}

// A key a line does not take refuses "Dialogue lines"; the lines complete before it stay, the
// unfinished one does not. An "Index" that is no number fails the same way, with a log line.
TEST_F(DialogueTest, AKeyALineRefusesEndsTheReadKeepingTheLinesBeforeIt) {
  struct Case {
    const char* what;
    const char* badLine;
    const char* logLine;  // nullptr: none expected
  };
  const Case cases[] = {
      {"an unknown key", R"({"Name": "Half", "Portrait": 3})", nullptr},
      {"an index that is no number", R"({"Name": "Half", "Index": "third"})",
       "[SYSTEM_DEBUG] Deserialization Error: Index has the unreadable value third."},
      {"an index that is a bool", R"({"Name": "Half", "Index": true})",
       "[SYSTEM_DEBUG] Deserialization Error: Index has the unreadable value true."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for every case, so the last log entry cannot stem from the case before.
    Debug::ClearHistories();
    Dialogue dialogue;
    // The bad line stands between two good ones: "Complete" has to stay, while "Half" and "After"
    // must not appear.
    EXPECT_FALSE(Read(dialogue, std::string(R"({"Dialogue lines": [{"Name": "Complete"}, )") + c.badLine +
                                    R"(, {"Name": "After"}]})"));
    ASSERT_EQ(dialogue.lines.size(), 1u);
    EXPECT_EQ(dialogue.lines[0].name, "Complete");
    if (c.logLine) {
      const auto& log = Debug::GetSystemHistory();
      ASSERT_FALSE(log.empty());
      // Comparing the last entry also shows that nothing was logged after the message.
      EXPECT_EQ(log.back(), c.logLine);
    }
  }
}

TEST_F(DialogueTest, ACloneStartsAsANewDialogueWithTheSameLines) {
  Dialogue source;
  source.lines = {Line("A", "first", 1, clip), Line("B", "second", 2)};
  // Enabled state, shown order and hide flags are moved off the values expected in the copy, so
  // copying them by mistake would show.
  source.SetEnabled(false);
  source.SetShownOrder(987654);
  source.SetHideFlags(DontSerialize);
  auto copy = std::dynamic_pointer_cast<Dialogue>(source.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetObjectID(), source.GetObjectID());
  EXPECT_EQ(copy->GetName(), "Dialogue");
  EXPECT_TRUE(copy->IsEnabled());
  // The shown order of a new dialogue is its own object id, so it must follow the copy's new id
  // and not the source's 987654.
  EXPECT_EQ(copy->GetShownOrder(), copy->GetObjectID());
  EXPECT_EQ(copy->GetHideFlags(), HideFlags(0));
  ASSERT_EQ(copy->lines.size(), 2u);
  EXPECT_EQ(copy->lines[0].name, "A");
  // The clip is shared with the source, not duplicated.
  EXPECT_EQ(copy->lines[0].voiceLine, clip);
  EXPECT_EQ(copy->lines[1].line.text, "second");
  EXPECT_STREQ(copy->GetTypeName(), "Dialogue");
  EXPECT_NE(std::dynamic_pointer_cast<Dialogue>(source.Create(nullptr)), nullptr);
}

}  // namespace
