/*
 * Checks the path of a sprite sheet from files to screen component: an animation's JSON names its
 * sprite, loading resolves that name to a shared sprite, and playing the animation through an
 * animator puts the sprite on the renderer of the same object. The files have to be written before
 * the assets are loaded, since the animations already hold their sprites afterwards.
 */
#include <memory>
#include <string>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/Animator.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

class AnimationSpriteTest : public GraphicsTests::GLTest {};

TEST_F(AnimationSpriteTest, AnimationsTakeTheirSheetAndPlayingHandsItToTheRenderer) {
  dir.Write("Resources/Sprites/Hero.json",
            R"({"Type": "Sprite", "Name": "Hero.json", "Texture": "EmptySprite.dds", "Rows": 2, "Columns": 2})");
  dir.Write("Resources/Animations/Walk.json", R"({"Type": "Animation", "Name": "Walk", "Sprite": "Hero.json",
      "KeyFrames": [{"Time": 0, "Index": 0}, {"Time": 1, "Index": 3}], "Play Mode": 1})");
  // No file of that sprite's name is written, so the lookup has to fall back.
  dir.Write("Resources/Animations/Lost.json", R"({"Type": "Animation", "Name": "Lost", "Sprite": "Nobody.json"})");
  GraphicsTests::LoadStandardAssets(dir.Path());
  AssetManager& assets = *AssetManager::GetAssetManager();
  const std::shared_ptr<Sprite> hero = assets.GetSprites().at("Hero.json");
  const std::shared_ptr<Animation> walk = assets.GetAnimations().at("Walk.json");
  EXPECT_EQ(walk->GetSprite(), hero);
  EXPECT_EQ(assets.GetAnimations().at("Lost.json")->GetSprite(), assets.GetInvalidSprite())
      << "an unknown sprite name gives the invalid sprite";

  auto object = std::make_shared<GameObject>("Hero");
  object->AddComponent(std::make_shared<Transform>());
  auto renderer = std::make_shared<SpriteRenderer>();
  object->AddComponent(std::static_pointer_cast<Component>(renderer));
  auto animator = std::make_shared<Animator>();
  object->AddComponent(std::static_pointer_cast<Component>(animator));
  // The first name is the key the asset was loaded under, the second the one Play is called with.
  animator->LoadAnimation("Walk.json", "Walk");
  animator->Play("Walk");
  EXPECT_EQ(renderer->sprite, hero);
  object->RemoveAllComponents();
}

}  // namespace
