/*
 * Checks that the emitter a script gets is the live component: settings written in Lua show in the
 * C++ emitter and shape its next burst, and Play and Stop switch its playing flag. The fixture
 * keeps its own pointer to the emitter that scripts reach through go, so a test can write on one
 * side and read on the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LuaBindTestSupport.h"
#include "graphics/particles/Emitter.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// A game object with an emitter, reachable from scripts as the global "go".
class EmitterScripts : public ::testing::Test {
protected:
  void SetUp() override {
    object->AddComponent(std::make_shared<Transform>());
    object->AddComponent(std::static_pointer_cast<Component>(emitter));
    // Starting switched off gives Play a change to make.
    emitter->playing = false;
    lua.Set("go", object);
  }
  void TearDown() override {
    lua.RunString("go = nil e = nil");
    object->RemoveAllComponents();
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<GameObject> object = std::make_shared<GameObject>("Sparks");
  std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();
};

TEST_F(EmitterScripts, ScriptSettingsReachTheNextBurst) {
  ASSERT_EQ(ErrorOf(lua, R"(
    e = go:GetEmitterComponent()
    e.direction = 0
    e.sprayAngle = 45
    e.baseStrength = 40
    e.lifetime = Vector2.new(2, 3)
    e.endColour.a = 0
    e:PlayOnce()
  )"),
            "");
  EXPECT_FLOAT_EQ(emitter->sprayAngle, 45.0f);
  EXPECT_FLOAT_EQ(emitter->lifetime.y, 3.0f);
  EXPECT_FLOAT_EQ(emitter->endColour.a, 0.0f);
  int alive = 0;
  for (const Particle& particle : emitter->GetParticles()) {
    if (!particle.alive) continue;
    ++alive;
    EXPECT_GE(particle.direction, 0.0f);
    // sprayAngle is in degrees but a particle's direction is in radians, so the upper limit is 45
    // * pi / 180, about 0.785, plus a little room for rounding.
    EXPECT_LE(particle.direction, 45.0f * 3.14159265f / 180.0f + 1e-5f);
    // A new particle gets the x component of lifetime, not a value between 2 and 3.
    EXPECT_FLOAT_EQ(particle.lifetime, 2.0f);
  }
  EXPECT_EQ(alive, 40);
  EXPECT_TRUE(Eval<bool>(lua, "go:GetEmitterComponent().lifetime == Vector2.new(2, 3)"));
  EXPECT_FLOAT_EQ(Eval<float>(lua, "go:GetEmitterComponent().lifetime.x"), 2.0f);
}

TEST_F(EmitterScripts, PlayAndStopSwitchEmissionAndScriptMadeEmittersBurstAtTheOrigin) {
  ASSERT_EQ(ErrorOf(lua, "go:GetEmitterComponent():Play()"), "");
  EXPECT_TRUE(emitter->playing);
  ASSERT_EQ(ErrorOf(lua, "go:GetEmitterComponent():Stop()"), "");
  EXPECT_FALSE(emitter->playing);
  // This emitter was never added to a game object, so its burst has to work without a transform.
  EXPECT_EQ(ErrorOf(lua, "local made = Emitter.new() made.baseStrength = 3 made:PlayOnce()"), "");
  // Another new emitter still reads 1, so the 3 written above stayed with the emitter it was set
  // on.
  EXPECT_EQ(Eval<int>(lua, "Emitter.new().baseStrength"), 1);
}

}  // namespace
