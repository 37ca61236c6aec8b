/*
 * Drives an animator and a text renderer from Lua and checks the effect on the C++ objects behind
 * them. SetUp puts both on one game object and hands it to Lua as go. The tests run their chunks
 * through ErrorOf, where an empty result means that the chunk raised no error, and then compare
 * the members directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LuaBindTestSupport.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/Animator.h"
#include "graphics/text/TextRenderer.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// A game object with a sprite renderer, an animator holding one clip, and a text renderer,
// reachable from scripts as the global "go".
class AnimatorAndTextScripts : public ::testing::Test {
protected:
  void SetUp() override {
    object->AddComponent(std::make_shared<Transform>());
    object->AddComponent(std::static_pointer_cast<Component>(renderer));
    object->AddComponent(std::static_pointer_cast<Component>(animator));
    object->AddComponent(std::static_pointer_cast<Component>(text));
    walk->GetClip().AddKeyFrame(0.0f, 0);
    // The later key frame at 1.0 keeps the clip unfinished while it is paused at 0.
    walk->GetClip().AddKeyFrame(1.0f, 3);
    animator->clips = {AnimatorClip{"Walk", walk}};
    lua.Set("go", object);
  }
  void TearDown() override {
    // The Lua state is used by more than one test, so a global left set would keep this test's
    // objects alive. They are cleared and collected before the components are removed.
    lua.RunString("go = nil a = nil t = nil");
    lua.RunString("collectgarbage()");
    object->RemoveAllComponents();
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<GameObject> object = std::make_shared<GameObject>("Hero");
  std::shared_ptr<SpriteRenderer> renderer = std::make_shared<SpriteRenderer>();
  std::shared_ptr<Animator> animator = std::make_shared<Animator>();
  std::shared_ptr<TextRenderer> text = std::make_shared<TextRenderer>();
  std::shared_ptr<Animation> walk = Animation::CreateEmpty();
};

TEST_F(AnimatorAndTextScripts, ScriptsDriveTheObjectsAnimatorAndText) {
  // a and t stay set after the chunk, and TearDown clears them.
  ASSERT_EQ(ErrorOf(lua, R"(
    a = go:GetAnimatorComponent()
    a:Play("Walk")
    a:Pause()
    finished = a:IsFinished()
    a:LoadAnimation("NotLoaded.json", "Ghost")
    t = go:GetTextRendererComponent()
    t.message.text = "Lives: 3"
    t.size = 4294967296 + 30
    t.spacing = 0.5
    t.colour = Colour.new(1, 0, 0, 1)
    t:SetEnabled(false)
  )"),
            "");
  EXPECT_FALSE(Eval<bool>(lua, "finished"));
  EXPECT_EQ(animator->clips.size(), 1u) << "an asset that is not loaded adds no clip";
  animator->Update();
  EXPECT_EQ(walk->GetClip().GetTable().currentTime, 0.0f) << "playing, paused at 0";
  EXPECT_EQ(text->message.text, "Lives: 3");
  // 4294967296 is 2 to the power of 32, so a size cut to 32 bits would come back as 30.
  EXPECT_EQ(text->size, (std::uint64_t{1} << 32) + 30);
  EXPECT_FLOAT_EQ(text->spacing, 0.5f);
  EXPECT_FLOAT_EQ(text->colour.g, 0.0f);
  EXPECT_FALSE(text->IsEnabled()) << "the component members reach the text renderer";
  EXPECT_EQ(Eval<std::string>(lua, "type(go:GetAnimatorComponent().SetEnabled)"), "nil")
      << "the animator's script class has no base";
}

TEST_F(AnimatorAndTextScripts, ScriptMadeAnimatorsAndTextRenderersDoNothing) {
  // These two belong to no game object, so the calls have nothing to act on and must still not
  // fail. A failed assert would come back as the text of ErrorOf. Collecting inside the chunk
  // makes the destruction of both objects part of the test.
  EXPECT_EQ(ErrorOf(lua, R"(
    local a = Animator.new()
    a:Play("Walk")
    a:Pause()
    assert(a:IsFinished() == false)
    local t = TextRenderer.new()
    t.message.text = "floating"
    assert(t.message.text == "floating")
    assert(t.size == 24)
    a = nil t = nil
    collectgarbage()
  )"),
            "");
}

}  // namespace
