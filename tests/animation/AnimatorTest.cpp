#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "graphics/Renderable.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/Animator.h"
#include "object/GameObject.h"
#include "object/PlayState.h"
#include "support/JsonTestSupport.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

constexpr std::int64_t EighthOfASecond = 125000000;  // exact in float, so the frames below are exact

// An object with a sprite renderer and an animator, and the shared frame clock driven by hand
// in eighths of a second.
class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    playing = true;
    clock = FrameRateController::GetFrameRateController();
    savedMaxDelta = clock->GetMaxDeltaTime();
    clock->SetMaxDeltaTime(1.0);
    clock->SetTimeScale(1.0);
    clock->SetClockSource([this] { return now; });
    clock->StartFrame();
    object = MakeObject("Walker");
    renderer = std::make_shared<SpriteRenderer>();
    object->AddComponent(std::static_pointer_cast<Component>(renderer));
    animator = std::make_shared<Animator>();
    object->AddComponent(std::static_pointer_cast<Component>(animator));
    walk = Keys(LOOP);
  }
  void TearDown() override {
    for (const auto& made : objects) made->RemoveAllComponents();
    AssetManager::GetAssetManager()->GetAnimations().clear();
    clock->SetClockSource({});
    clock->SetMaxDeltaTime(savedMaxDelta);
    clock->SetTimeScale(1.0);
    playing = false;
  }

  std::shared_ptr<GameObject> MakeObject(const std::string& name) {
    auto made = std::make_shared<GameObject>(name);
    made->AddComponent(std::make_shared<Transform>());
    objects.push_back(made);
    return made;
  }

  // Keys {0 s -> 0}, {1 s -> 3}: frames 0, 1, 2 in the first second, 3 until 1.333 s.
  static std::shared_ptr<Animation> Keys(int mode) {
    auto animation = Animation::CreateEmpty();
    animation->GetClip().AddKeyFrame(0.0f, 0);
    animation->GetClip().AddKeyFrame(1.0f, 3);
    animation->GetPlayMode() = mode;
    return animation;
  }

  // One frame of `eighths` eighths of a second (at most a second), then each animator's update.
  void Frame(int eighths = 1, std::vector<std::shared_ptr<Animator>> animators = {}) {
    now += eighths * EighthOfASecond;
    clock->StartFrame();
    if (animators.empty()) animators.push_back(animator);
    for (const auto& each : animators) each->Update();
  }
  // `count` frames of an eighth.
  void Frames(int count, const std::vector<std::shared_ptr<Animator>>& animators = {}) {
    for (int i = 0; i < count; ++i) Frame(1, animators);
  }

  std::int64_t now = 0;
  double savedMaxDelta = 0.0;
  std::shared_ptr<FrameRateController> clock;
  std::vector<std::shared_ptr<GameObject>> objects;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<SpriteRenderer> renderer;
  std::shared_ptr<Animator> animator;
  std::shared_ptr<Animation> walk;
};

TEST_F(AnimatorTest, PlayModesAtTheEndOfAPass) {
  struct Case {
    int mode;
    std::vector<std::uint32_t> indices;  // after each frame of an eighth of a second
    std::vector<bool> finished;
  };
  // Eleven eighths reach 1.375 s, past the end at 1.333 s.
  const std::vector<std::uint32_t> firstPass = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3};
  auto then = [&](std::vector<std::uint32_t> more) {
    std::vector<std::uint32_t> all = firstPass;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<bool> endOnly = {false, false, false, false, false, false, false, false, false, false, true};
  auto endThen = [&](std::vector<bool> more) {
    std::vector<bool> all = endOnly;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      // Back to 0 and paused: frame 0 from then on, finished only until the next update.
      {ONCE, then({0, 0}), endThen({false, false})},
      // Back to 0 and going on.
      {LOOP, then({0, 0, 1}), endThen({false, false, false})},
      // Reversed at 1.375 s: down through 3, 2, 1, 0 and turned again at 0. The finished flag is
      // read in the new direction of travel each time, so it never shows.
      {PING_PONG, then({3, 3, 3, 2, 2, 1, 1, 1, 0, 0, 0, 0}), std::vector<bool>(23, false)},
      // Paused past the end: the last frame stays and so does the finished flag.
      {CLAMP_FOREVER, then({3, 3}), endThen({true, true})},
      // An unknown mode does nothing at the end and the time runs on.
      {7, then({3, 3}), endThen({true, true})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto played = Keys(c.mode);
    animator->clips = {AnimatorClip{"Walk", played}};
    auto reset = Keys(LOOP);  // a different animation, so the next Play restarts
    animator->clips.push_back(AnimatorClip{"Reset", reset});
    animator->Play("Reset");
    animator->Play("Walk");
    std::vector<std::uint32_t> indices;
    std::vector<bool> finished;
    for (std::size_t i = 0; i < c.indices.size(); ++i) {
      Frame();
      indices.push_back(renderer->index);
      finished.push_back(animator->IsFinished());
    }
    EXPECT_EQ(indices, c.indices);
    EXPECT_EQ(finished, c.finished);
  }
}

TEST_F(AnimatorTest, PlayStartsAClipOnceAndPauseHoldsTheFrame) {
  auto run = Keys(LOOP);
  animator->clips = {AnimatorClip{"Walk", walk}, AnimatorClip{"Same", walk}, AnimatorClip{"Run", run}};
  EXPECT_FALSE(animator->IsFinished()) << "idle";
  animator->Play("Missing");
  Frame(4);
  EXPECT_EQ(renderer->index, 0u) << "an unknown clip plays nothing";

  RenderablesDirty = false;
  animator->Play("Walk");
  EXPECT_TRUE(RenderablesDirty) << "the renderer's sprite changed";
  Frame(6);  // 0.75 s
  EXPECT_EQ(renderer->index, 2u);
  // The same animation under any name neither restarts nor unpauses.
  animator->Play("Walk");
  animator->Play("Same");
  Frame(2);  // 1.0 s
  EXPECT_EQ(renderer->index, 3u);

  animator->Pause();
  renderer->index = 99;
  Frame(1);
  EXPECT_EQ(renderer->index, 3u) << "a paused animator still writes its frame";
  animator->Play("Walk");
  Frame(1);
  EXPECT_EQ(renderer->index, 3u) << "still paused";

  animator->Play("Run");
  Frame(3);  // 0.375 s into the other animation
  EXPECT_EQ(renderer->index, 1u);

  clock->SetTimeScale(0.0);
  Frame(4);
  EXPECT_EQ(renderer->index, 1u) << "a time scale of 0 freezes the animator";
}

TEST_F(AnimatorTest, StartPlaysTheFirstClipAndTheSheetGoesToTheRenderer) {
  animator->clips = {AnimatorClip{"First", walk}, AnimatorClip{"Second", Keys(LOOP)}};
  animator->Start();
  Frame(3);
  EXPECT_EQ(renderer->index, 1u);

  Animator none;
  none.Start();  // no clips: nothing to play
  EXPECT_FALSE(none.IsFinished());
}

TEST_F(AnimatorTest, AnimatorsSharingAnAnimationShareItsFlags) {
  auto other = MakeObject("Other");
  auto otherRenderer = std::make_shared<SpriteRenderer>();
  other->AddComponent(std::static_pointer_cast<Component>(otherRenderer));
  auto late = std::make_shared<Animator>();
  other->AddComponent(std::static_pointer_cast<Component>(late));
  auto once = Keys(CLAMP_FOREVER);
  animator->clips = {AnimatorClip{"Walk", once}};
  late->clips = {AnimatorClip{"Walk", once}};
  animator->Play("Walk");
  Frames(11, {animator});  // at its end
  late->Play("Walk");
  EXPECT_FALSE(animator->IsFinished()) << "Play cleared the shared end flag";
  Frame(1, {animator});
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_TRUE(late->IsFinished()) << "read from the shared asset";
  Frame(1, {late});
  EXPECT_FALSE(animator->IsFinished()) << "the later update wrote the flag";
  EXPECT_EQ(once->GetClip().GetTable().currentTime, 0.125f);
}

TEST_F(AnimatorTest, WithoutASpriteRendererNothingPlays) {
  auto bare = MakeObject("Bare");
  auto lonely = std::make_shared<Animator>();
  bare->AddComponent(std::static_pointer_cast<Component>(lonely));
  Animator unowned;  // as a script's "new" makes it
  for (Animator* each : {lonely.get(), &unowned}) {
    each->clips = {AnimatorClip{"Walk", walk}};
    each->Play("Walk");
    each->Start();
    each->Update();
    EXPECT_FALSE(each->IsFinished());
  }
  EXPECT_EQ(walk->GetClip().GetTable().currentTime, 0.0f) << "no update reached the clip";
}

TEST_F(AnimatorTest, AClipWithoutAnAnimationMakesTheAnimatorIdle) {
  animator->clips = {AnimatorClip{"Walk", walk}, AnimatorClip{"Lost", nullptr}};
  animator->Play("Walk");
  Frames(11);
  animator->Play("Lost");
  EXPECT_FALSE(walk->ReachedEnd()) << "leaving an animation clears its end flag";
  EXPECT_FALSE(animator->IsFinished());
  renderer->index = 42;
  Frame(1);
  EXPECT_EQ(renderer->index, 42u) << "idle";
}

TEST_F(AnimatorTest, LoadAnimationAndTheStoredClipList) {
  AssetManager::GetAssetManager()->GetAnimations()["Walk.json"] = walk;
  animator->LoadAnimation("Nothing.json", "Ghost");
  animator->LoadAnimation("Walk.json", "Walk");
  ASSERT_EQ(animator->clips.size(), 1u);
  EXPECT_EQ(animator->clips[0].animation, walk);
  walk->name = "Walk.json";

  const std::string written = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    animator->Serialize(writer);
    writer.EndObject();
  });
  EXPECT_NE(written.find("\"Animations\""), std::string::npos);

  struct Case {
    const char* json;
    std::vector<std::string> names;
    std::vector<bool> found;
  };
  const Case cases[] = {
      {nullptr, {"Walk"}, {true}},  // what Serialize wrote
      {R"({"Animations": [{"Name": "A", "Path": "Walk.json"}, {"Name": "B", "Path": "None.json"}]})",
       {"A", "B"},
       {true, false}},
      // "Path" before "Name" is read wrongly: the asset name is then taken from past the entry.
      {R"({"Animations": [{"Path": "Walk.json", "Name": "A"}]})", {"A"}, {false}},
      {R"({"Animations": 3})", {}, {}},
  };
  for (const Case& c : cases) {
    TestSupport::JsonInput input(c.json ? std::string(c.json) : written);
    ASSERT_TRUE(input.StepToKey("Animations"));
    Animator read;
    read.Deserialize(input.Reader(), input.Stream(), input.Handler());
    std::vector<std::string> names;
    std::vector<bool> found;
    for (const auto& clip : read.clips) {
      names.push_back(clip.name);
      found.push_back(clip.animation == walk);
    }
    EXPECT_EQ(names, c.names) << (c.json ? c.json : written);
    EXPECT_EQ(found, c.found) << (c.json ? c.json : written);
  }
}

TEST_F(AnimatorTest, CloneKeepsTheClipsButPlaysNothing) {
  animator->clips = {AnimatorClip{"Walk", walk}};
  animator->SetEnabled(false);
  animator->Play("Walk");
  auto copy = std::dynamic_pointer_cast<Animator>(animator->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Animator");
  EXPECT_NE(copy->GetObjectID(), animator->GetObjectID());
  EXPECT_FALSE(copy->IsEnabled());
  EXPECT_EQ(copy->GetGameObject(), nullptr);
  ASSERT_EQ(copy->clips.size(), 1u);
  EXPECT_EQ(copy->clips[0].animation, walk);
  EXPECT_FALSE(copy->IsFinished()) << "idle";
}

}  // namespace
