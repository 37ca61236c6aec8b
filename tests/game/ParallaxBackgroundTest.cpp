/*
 * Checks that a background component turns its object's movement between updates into a texture
 * offset on the sprite renderer beside it. The fixture puts a fresh component on one object; the
 * scrolling tests move that object, call Update by hand and read the renderer's uvOffset. Order
 * matters: the first update that finds a renderer only records where the object stands, so a
 * measurement needs one update before the move and one after it. The last two tests write the
 * component to JSON and read it back, and clone it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ParallaxBackground.h"
#include "graphics/SpriteRenderer.h"
#include "object/ObjectFixture.h"
#include "support/JsonTestSupport.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace {

// A background object with a sprite renderer, a factor of (1, 1) and the physics step of 0.02 s
// on the frame clock.
class ParallaxBackgroundTest : public ObjectTests::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    clock->SetFixedDeltaTime(0.02);
    object = MakeObject("Background");
    background = std::make_shared<ParallaxBackground>();
    background->factorDisplacement = Vector2(1.0f, 1.0f);
    object->AddComponent(std::static_pointer_cast<Component>(background));
  }
  void TearDown() override {
    // The clock comes from a static accessor rather than being made here, so a step left at 0.02
    // could reach later tests.
    clock->SetFixedDeltaTime(0.0);
    ObjectFixture::TearDown();
  }

  // Not part of SetUp, so that a test can choose when the renderer appears.
  std::shared_ptr<SpriteRenderer> AddSprite() {
    auto sprite = std::make_shared<SpriteRenderer>();
    object->AddComponent(std::static_pointer_cast<Component>(sprite));
    return sprite;
  }
  void MoveTo(Vector2 position) { object->GetTransform()->SetPosition(position); }

  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::shared_ptr<GameObject> object;
  std::shared_ptr<ParallaxBackground> background;
};

// One frame's move from the origin scrolls by displacement x factor x fixed step; up is negated.
TEST_F(ParallaxBackgroundTest, AMoveScrollsTheOffsetByTheFixedStepAndUpScrollsBack) {
  struct Case {
    const char* what;
    Vector2 to;
    Vector2 factor;
    double fixedStep;
    Vector2 offset;
  };
  // In the third row x gives 5 x 2 x 0.02 = 0.2 and y gives -(5 x 0.5 x 0.02) = -0.05. A step of
  // zero cancels the scroll whatever the distance.
  const Case cases[] = {
      {"right", {5, 0}, {1, 1}, 0.02, {0.1f, 0.0f}},
      {"up", {0, 5}, {1, 1}, 0.02, {0.0f, -0.1f}},
      {"per-axis factors", {5, 5}, {2, 0.5f}, 0.02, {0.2f, -0.05f}},
      {"before physics ran", {5, 5}, {1, 1}, 0.0, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sprite = AddSprite();
    // A used component would already hold its references and measure the jump back to the origin,
    // so each row starts with a new one. The old one is taken off by type name.
    background = std::make_shared<ParallaxBackground>();
    background->factorDisplacement = c.factor;
    object->RemoveComponent(ParallaxBackground::TypeName);
    object->AddComponent(std::static_pointer_cast<Component>(background));
    clock->SetFixedDeltaTime(c.fixedStep);
    MoveTo({0, 0});
    background->Update();  // takes the references
    MoveTo(c.to);
    background->Update();
    EXPECT_NEAR(sprite->uvOffset.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(sprite->uvOffset.y, c.offset.y, 1e-5f);
    object->RemoveComponent(SpriteRenderer::TypeName);
  }
}

TEST_F(ParallaxBackgroundTest, TheOffsetWrapsKeepingItsSign) {
  auto sprite = AddSprite();
  // Takes the references. The object then stays put, so only the wrapping can change the offsets
  // set below.
  background->Update();
  // The whole part is dropped towards zero: 1.05 becomes 0.05, and -1.2 becomes -0.2 rather than
  // 0.8.
  for (const auto& [start, wrapped] : {std::pair{1.05f, 0.05f}, std::pair{-1.2f, -0.2f}, std::pair{0.5f, 0.5f}}) {
    sprite->uvOffset = Vector2(start, start);
    background->Update();
    EXPECT_NEAR(sprite->uvOffset.x, wrapped, 1e-5f) << start;
    EXPECT_NEAR(sprite->uvOffset.y, wrapped, 1e-5f) << start;
  }
}

TEST_F(ParallaxBackgroundTest, TheFirstUpdateOnlyTakesTheReferencesAndTheNextMeasuresFromIt) {
  auto sprite = AddSprite();
  MoveTo({5, 0});
  background->Update();
  EXPECT_EQ(sprite->uvOffset, Vector2(0.0f, 0.0f)) << "the move from (0, 0) to (5, 0) happened before";
  MoveTo({10, 0});
  background->Update();
  // Only the 5 units since the first update count: 5 x 1 x 0.02 = 0.1. Measuring from the origin
  // would give 0.2.
  EXPECT_NEAR(sprite->uvOffset.x, 0.1f, 1e-5f);
}

TEST_F(ParallaxBackgroundTest, WithoutASpriteRendererItNeverScrollsAndKeepsLooking) {
  MoveTo({0, 0});
  background->Update();
  MoveTo({5, 0});
  // Had either update so far recorded the position without a renderer, the one after AddSprite
  // could already scroll.
  background->Update();
  auto sprite = AddSprite();
  background->Update();
  EXPECT_EQ(sprite->uvOffset, Vector2(0.0f, 0.0f)) << "found only now: this update takes the reference";
  MoveTo({10, 0});
  background->Update();
  EXPECT_NEAR(sprite->uvOffset.x, 0.1f, 1e-5f) << "measured from the update that found it";
}

TEST_F(ParallaxBackgroundTest, TheScriptKeysComeFirstThenBothFactorsAndReadBack) {
  background->factorDisplacement = Vector2(0.5f, -2.0f);
  background->factorChild = 3.0f;
  background->SetEnabledUpdate(false);
  const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    background->Serialize(writer);
    writer.EndObject();
  });
  // Each key must lie beyond the one before, so the loop checks order as well as presence. If
  // "Hide Flags" itself were missing, last would be npos and no position could be greater.
  std::size_t last = text.find("\"Hide Flags\"");
  for (const char* key : {"Update Enabled", "Lua Scripts", "Factor Displacement", "Factor Child"}) {
    const std::size_t at = text.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }

  ParallaxBackground read;
  TestSupport::JsonInput input(text);
  // Steps onto the start of the object; the loop then offers each following event to Deserialize.
  ASSERT_TRUE(input.Step());
  while (input.Step() && !input.Handler().IsType("EndObject"))
    ASSERT_TRUE(read.Deserialize(input.Reader(), input.Stream(), input.Handler())) << input.Handler().text;
  EXPECT_EQ(read.factorDisplacement, Vector2(0.5f, -2.0f));
  EXPECT_FLOAT_EQ(read.factorChild, 3.0f);
  EXPECT_FALSE(read.GetEnabledUpdate()) << "the script keys reach the script reader";
  EXPECT_EQ(read.GetName(), "ParallaxBackground");
}

TEST_F(ParallaxBackgroundTest, ACloneHasTheFactorsButNoScriptsAndStartsEnabled) {
  background->factorDisplacement = Vector2(0.5f, 2.0f);
  background->factorChild = 3.0f;
  // The entry's key is enough to show whether the map is copied, so no script is loaded.
  background->luaScripts["Scroll.lua"] = nullptr;
  background->SetEnabledUpdate(false);
  background->SetEnabled(false);
  background->SetHideFlags(DontSerialize);
  auto copy = std::dynamic_pointer_cast<ParallaxBackground>(background->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetTypeName(), "ParallaxBackground");
  EXPECT_EQ(copy->GetName(), "ParallaxBackground");
  EXPECT_NE(copy->GetObjectID(), background->GetObjectID());
  EXPECT_EQ(copy->factorDisplacement, Vector2(0.5f, 2.0f));
  EXPECT_FLOAT_EQ(copy->factorChild, 3.0f);
  EXPECT_TRUE(copy->luaScripts.empty());
  EXPECT_TRUE(copy->environments.empty());
  EXPECT_TRUE(copy->GetEnabledUpdate());
  EXPECT_TRUE(copy->IsEnabled());
  EXPECT_EQ(copy->GetHideFlags(), HideFlags(0));
}

}  // namespace
