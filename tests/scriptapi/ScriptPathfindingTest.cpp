/*
 * Checks that scripts and C++ work on the same pathfinding agent. The fixture attaches an agent to
 * one object from C++ and keeps a pointer to it; the test fetches that agent in Lua, changes it
 * there and reads the changes back through the pointer and the path manager. The path manager is
 * shared by the process, so it is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LuaBindTestSupport.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Pathfinding.h"
#include "utilities/Debug.h"

using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// An enemy with an agent in "enemy" and another object in "ship", through the process's state.
class ScriptPathfinding : public ::testing::Test {
protected:
  void SetUp() override {
    LayerTagManager::GetLayerTagManager()->Initialise();
    PathManager::GetPathManager()->Uninitialise();
    enemy = GameObjectManager::GetGameObjectManager()->Instantiate("Enemy");
    agent = std::make_shared<Pathfinding>();
    enemy->AddComponent(agent);
    ship = GameObjectManager::GetGameObjectManager()->Instantiate("Ship");
    lua.Set("enemy", enemy);
    lua.Set("ship", ship);
  }
  void TearDown() override {
    // The test makes "agent" a global, so it is cleared here with the fixture's own two. The path
    // manager is reset as well because it holds the ship as its target.
    lua.RunString("enemy = nil ship = nil agent = nil");
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
    GameObjectManager::GetGameObjectManager()->FlushDestroyed();
    PathManager::GetPathManager()->Uninitialise();
    lua.CollectGarbage();
    Debug::ClearHistories();
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<GameObject> enemy;
  std::shared_ptr<GameObject> ship;
  std::shared_ptr<Pathfinding> agent;
};

TEST_F(ScriptPathfinding, ScriptsReadAndRequestStatesAndSetTheTarget) {
  lua.RunString("agent = enemy:GetPathfindingComponent()");
  EXPECT_EQ(Eval<int>(lua, "agent:GetCurrentState()"), 0);
  // The state goes through a setter and the speed through a plain field; 2.5 is exact in binary,
  // so the float can be compared directly.
  lua.RunString("agent:SetNextState(5) agent.movementSpeed = 2.5 agent:GoToTarget(ship)");
  EXPECT_EQ(agent->nextState, 5);
  EXPECT_EQ(agent->movementSpeed, 2.5f);
  EXPECT_EQ(PathManager::GetPathManager()->target, ship);
  EXPECT_EQ(Eval<int>(lua, "agent.aggroDistance"), 3);
  EXPECT_EQ(Eval<int>(lua, "Waypoint.new():GetSteps()"), -1);
  // An agent made by a script belongs to no object: it answers false.
  EXPECT_FALSE(Eval<bool>(lua, "Pathfinding.new():SameWaypoint() or Pathfinding.new():HasReachedWaypoint()"));
}

}  // namespace
