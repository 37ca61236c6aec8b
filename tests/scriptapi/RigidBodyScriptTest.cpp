/*
 * Checks that what a script does to a rigid body reaches the C++ body, and that the body moves
 * only when physics steps. The fixture makes an object with a body, runs one physics pass so that
 * the manager takes it in, and hands the object to Lua as "go". Tests then write through Lua and
 * read the C++ fields, or the other way round.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LuaBindTestSupport.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// A live body, past its first playing pass, on an object scripts reach as the global "go".
class RigidBodyScripts : public ::testing::Test {
protected:
  void SetUp() override {
    SceneManager::GetSceneManager();  // made before the flag is set: making it clears the flag
    // The default is 0.5. At 1 a step keeps the whole velocity, which the exact distance in the
    // movement test relies on.
    body->damping = 1.0f;
    object->AddComponent(std::static_pointer_cast<Component>(body));
    playing = true;
    fixedStepAccumulator = 0.02f;  // at least one pass, which takes the body in
    physics->Update();
    lua.Set("go", object);
  }
  void TearDown() override {
    // Both globals live in the process-wide state and would keep the object and its body alive
    // after the test.
    lua.RunString("go = nil rb = nil");
    playing = false;
    objects->Destroy(object);
    // Destroy alone leaves the removal pending, and the next test expects to find a single live
    // body.
    objects->FlushDestroyed();
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<PhysicsManager> physics = PhysicsManager::GetPhysicsManager();
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  // Uses `objects`, so it has to be declared after it.
  std::shared_ptr<GameObject> object = objects->Instantiate("Ship");
  std::shared_ptr<RigidBody> body = std::make_shared<RigidBody>();
};

TEST_F(RigidBodyScripts, AVelocityAScriptWritesMovesTheBodyAtTheNextStep) {
  // Shows that the pass in SetUp took the body in, since Step could not move it otherwise.
  ASSERT_EQ(physics->GetBodies().size(), 1u);
  const float x = object->GetTransform()->GetPosition().x;
  ASSERT_EQ(ErrorOf(lua, "rb = go:GetRigidBodyComponent() rb.velocity = Vector2.new(1, 0)"), "");
  EXPECT_EQ(object->GetTransform()->GetPosition().x, x) << "nothing moves before the step";
  physics->Step(0.02f);
  // A velocity of 1 over 0.02 seconds moves it by 0.02.
  EXPECT_NEAR(object->GetTransform()->GetPosition().x, x + 0.02f, 1e-6);
}

TEST_F(RigidBodyScripts, MembersReachTheBodysOwnFields) {
  ASSERT_EQ(ErrorOf(lua, R"(
    rb = go:GetRigidBodyComponent()
    rb.mass = 4
    rb.gravity = true
    rb.MinVelocity = 0.5
    rb.MaxVelocity = 7
    rb:ApplyForce(Vector2.new(1, 2))
    rb:ApplyForce(Vector2.new(1, 2))
    rb:SetVelocity(Vector2.new(3, 4))
  )"),
            "");
  EXPECT_EQ(body->mass, 4.0f);
  EXPECT_EQ(body->inverseMass, 1.0f) << "the script writes the mass only";
  EXPECT_TRUE(body->gravity);
  EXPECT_EQ(body->MinVelocity, 0.5f);
  EXPECT_EQ(body->MaxVelocity, 7.0f);
  // Forces add up until a step runs, and none runs here: twice (1, 2) is (2, 4).
  EXPECT_EQ(body->force, Vector2(2.0f, 4.0f));
  EXPECT_EQ(body->velocity, Vector2(3.0f, 4.0f));
  EXPECT_EQ(Eval<float>(lua, "go:GetRigidBodyComponent():GetVelocity().y"), 4.0f);
  EXPECT_TRUE(Eval<bool>(lua, "go:GetRigidBodyComponent():GetTransform() == go:GetTransform()")) << "a Component";

  ASSERT_EQ(ErrorOf(lua, "go:GetRigidBodyComponent():SetStatic()"), "");
  EXPECT_EQ(body->bodyType, STATIC);
  EXPECT_EQ(body->inverseMass, 0.0f);
}

TEST_F(RigidBodyScripts, GetVelocityGivesACopyWhileVelocityReachesTheStoredVector) {
  body->velocity = Vector2(1.0f, 2.0f);
  // The 9 goes into a temporary vector that is then dropped. `rb` is a global, so the next chunk
  // can still use it.
  ASSERT_EQ(ErrorOf(lua, "rb = go:GetRigidBodyComponent() rb:GetVelocity().x = 9"), "");
  EXPECT_EQ(body->velocity, Vector2(1.0f, 2.0f));
  ASSERT_EQ(ErrorOf(lua, "rb.velocity.x = 9"), "");
  EXPECT_EQ(body->velocity, Vector2(9.0f, 2.0f));
}

TEST_F(RigidBodyScripts, AScriptMadeBodyHasTheDefaultsAndNoManagerKnowsIt) {
  // Both lists are compared, because a new body would wait among the pending ones before it became
  // live.
  const std::size_t live = physics->GetBodies().size();
  const std::size_t pending = physics->GetPendingBodies().size();
  EXPECT_EQ(Eval<float>(lua, "RigidBody.new().MaxVelocity"), 5.0f);
  EXPECT_EQ(Eval<float>(lua, "RigidBody.new().damping"), 0.5f);
  EXPECT_EQ(Eval<float>(lua, "RigidBody.new().MinVelocity"), 0.0f);
  EXPECT_EQ(physics->GetBodies().size(), live);
  EXPECT_EQ(physics->GetPendingBodies().size(), pending);
}

}  // namespace
