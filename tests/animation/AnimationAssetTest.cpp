/*
 * Tests how animation files become assets and how an animation is written back to JSON. The first
 * test fills a temporary folder with one good file and six bad ones, lets an asset manager scan
 * it, then checks the map of animations and the system log. The second builds an animation in
 * memory and compares the tokens it serializes to. The log is shared, so it has to be cleared
 * before the scan that is to be judged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetManager.h"
#include "graphics/animation/Animation.h"
#include "support/JsonTestSupport.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

// Matches by substring, so a caller can leave out whatever surrounds the text in a history entry.
bool Logged(const std::string& line) {
  for (const std::string& entry : Debug::GetSystemHistory()) {
    if (entry.find(line) != std::string::npos) return true;
  }
  return false;
}

TEST(AnimationAssetTest, TheScanLoadsAnimationFilesAndDropsBadOnes) {
  Debug::ClearHistories();
  TestSupport::TempDir dir;
  const std::string folder = "Resources/Animations/";
  dir.Write(folder + "Walk.json", R"({"Type": "Animation", "Name": "Walk",
      "KeyFrames": [{"Time": 0.0, "Index": 0}, {"Time": 1.0, "Index": 4}], "Play Mode": 1})");
  struct Bad {
    const char* file;
    const char* json;
  };
  // Each row has a single fault. HugeIndex holds 2 to the power 32, one more than 32 bits can
  // hold.
  const Bad bad[] = {
      {"Extra.json", R"({"Type": "Animation", "Name": "Extra", "Speed": 2})"},
      {"BadIndex.json", R"({"Type": "Animation", "KeyFrames": [{"Time": 0.5, "Index": "three"}]})"},
      {"HugeIndex.json", R"({"Type": "Animation", "KeyFrames": [{"Time": 0.5, "Index": 4294967296}]})"},
      {"BadTime.json", R"({"Type": "Animation", "KeyFrames": [{"Time": "late", "Index": 1}]})"},
      {"NoArray.json", R"({"Type": "Animation", "KeyFrames": 3})"},
      {"BadMode.json", R"({"Type": "Animation", "Play Mode": "loop"})"},
  };
  for (const Bad& file : bad) dir.Write(folder + file.file, file.json);

  AssetManager manager;
  {
    TestSupport::ScopedWorkingDir inside(dir.Path());
    manager.Initialise();
  }
  const auto& animations = manager.GetAnimations();
  ASSERT_EQ(animations.size(), 1u);
  // The map key is the file name, while the name field comes from the JSON.
  const std::shared_ptr<Animation>& walk = animations.at("Walk.json");
  EXPECT_EQ(walk->name, "Walk");
  EXPECT_EQ(walk->GetPlayMode(), LOOP);
  EXPECT_EQ(walk->GetSprite(), nullptr) << "no \"Sprite\" key";
  EXPECT_EQ(walk->GetClip().GetFrameIndex(0.5f), 2u);
  for (const Bad& file : bad) {
    EXPECT_TRUE(Logged(std::string("Failure to Load Animation: ") + file.file)) << file.file;
  }
  manager.Uninitialise();
}

TEST(AnimationAssetTest, WritesItsKeysInOrder) {
  Animation animation;
  animation.name = "Walk";
  animation.GetClip().AddKeyFrame(0.5f, 3);
  animation.GetPlayMode() = PING_PONG;
  const std::string written = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    EXPECT_TRUE(animation.Serialize(writer));
    writer.EndObject();
  });
  const auto tokens = TestSupport::PullTokens(written);
  std::vector<std::string> texts;
  for (const auto& token : tokens) {
    // Brackets are dropped, so the list below fixes the order of keys and values but not how they
    // nest.
    if (token.first != "StartObject" && token.first != "EndObject" && token.first != "StartArray" &&
        token.first != "EndArray") {
      texts.push_back(token.second);
    }
  }
  const std::vector<std::string> expected = {"Type", "Animation", "Name",  "Walk",     "Sprite",    "",
                                             "KeyFrames", "Time", "0.500000", "Index", "3", "Play Mode", "2"};
  EXPECT_EQ(texts, expected);
}

}  // namespace
