/*
 * Runs script snippets through one Lua state against the engine's game objects, components, value
 * types and log. Results are checked from both sides: Lua expressions that must be true, and C++
 * reads of the same objects and histories. The state, the object manager and the histories outlive
 * a test, so a test that sets globals besides "go" sets them to nil itself. Script failures are
 * read as error text, and an empty text means that the call went through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LuaBindTestSupport.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using VorrelEngine::Debug;
using VorrelEngine::GameObject;
using VorrelEngine::GameObjectManager;

namespace {

// The process's state with one managed game object "Probe" (with its transform) in the global
// "go"; every object is gone again afterwards.
class ScriptObjects : public ::testing::Test {
protected:
  // Tags and layers are set up first, since tests look them up by name, and the object goes into
  // Lua once the manager has made it.
  void SetUp() override {
    VorrelEngine::LayerTagManager::GetLayerTagManager()->Initialise();
    Debug::ClearHistories();
    go = GameObjectManager::GetGameObjectManager()->Instantiate("Probe");
    lua.Set("go", go);
  }
  // The order matters: the global is cleared first so that the Lua state no longer refers to the
  // object, the manager then destroys and flushes, and the collection comes last, when leftover
  // script values are unreachable.
  void TearDown() override {
    lua.RunString("go = nil");
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
    GameObjectManager::GetGameObjectManager()->FlushDestroyed();
    lua.CollectGarbage();
    Debug::ClearHistories();
  }

  // Each expression must evaluate to true.
  void ExpectAll(const std::vector<std::string>& expressions) {
    for (const auto& expression : expressions) {
      // An expression that raises an error is recorded as a failure with its text, and the loop
      // goes on to the remaining ones.
      try {
        EXPECT_TRUE(Eval<bool>(lua, expression)) << expression;
      } catch (const std::exception& e) {
        ADD_FAILURE() << expression << ": " << e.what();
      }
    }
  }

  VorrelEngine::Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<GameObject> go;
};

TEST_F(ScriptObjects, DebugLogTriesItsOverloadsInOrder) {
  const auto& system = Debug::GetSystemHistory();
  const auto& errors = Debug::GetErrorHistory();
  const auto& luaLines = Debug::GetLuaHistory();
  // The first argument selects prefix and history, the second the overload: 3 is logged as an
  // integer, 2.5 with six decimals. 1099511627776 is 2 to the power 40, so a value cut to 32 bits
  // would be logged as 0.
  const struct {
    const char* call;
    const std::vector<std::string>* history;
    const char* line;
  } cases[] = {
      {"Debug.Log(0, 3)", &system, "[SYSTEM] 3"},
      {"Debug.Log(0, 2.5)", &system, "[SYSTEM] 2.500000"},
      {"Debug.Log(msg.System_Debug, 1099511627776)", &system, "[SYSTEM_DEBUG] 1099511627776"},
      {"Debug.Log(msg.System_Error, 'lost')", &errors, "[SYSTEM_ERROR] lost"},
      {"Debug.Log(msg.Lua_Debug, 'text')", &luaLines, "[LUA_DEBUG] text"},
      {"Debug.Log(4, Vector2.new(1, 2))", &luaLines, "[LUA_ERROR] (1.000000, 2.000000)"},
      {"Debug:new().Log(3, 'through a value')", &luaLines, "[LUA_DEBUG] through a value"},
  };
  for (const auto& c : cases) {
    const std::size_t before = c.history->size();
    EXPECT_EQ(ErrorOf(lua, c.call), "") << c.call;
    // This must stop the test on a mismatch: without a new line, back() would read an older one or
    // an empty history.
    ASSERT_EQ(c.history->size(), before + 1) << c.call;
    EXPECT_EQ(c.history->back(), c.line) << c.call;
  }

  // Summing the three histories catches a line in whichever one it lands. Type 7 raises no error
  // yet logs nothing, while a fractional type and a table as message raise errors.
  const std::size_t lines = system.size() + errors.size() + luaLines.size();
  EXPECT_EQ(ErrorOf(lua, "Debug.Log(7, 'nowhere')"), "");
  EXPECT_NE(ErrorOf(lua, "Debug.Log(0.5, 'no such type')"), "");
  EXPECT_NE(ErrorOf(lua, "Debug.Log(0, {})"), "");
  EXPECT_EQ(system.size() + errors.size() + luaLines.size(), lines);
}

TEST_F(ScriptObjects, AFullLuaHistoryDropsItsOldestLineFirst) {
  EXPECT_EQ(ErrorOf(lua, "for i = 1, 101 do Debug.Log(3, 'line ' .. i) end"), "");
  const auto& lines = Debug::GetLuaHistory();
  ASSERT_EQ(lines.size(), Debug::HistoryCapacity);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], "[LUA_DEBUG] line " + std::to_string(i + 2));
}

TEST_F(ScriptObjects, ValuesOfOneObjectCompareEqualByIdWhateverTheyWerePushedAs) {
  auto other = GameObjectManager::GetGameObjectManager()->Instantiate("Other");
  lua.Set("other", other);
  // rawequal shows that one object can have two distinct Lua values, which == still finds equal.
  // GameObject.new(go) makes a different object with its own id, so it compares unequal.
  ExpectAll({
      "go:GetTransform():GetGameObject() == go",
      "not rawequal(go:GetTransform():GetGameObject(), go)",
      "go:GetTransform():GetComponent('Transform') == go:GetTransform()",  // as a Component and as a Transform
      "go:GetTransform() ~= other:GetTransform()",
      "go ~= other",
      "go ~= go:GetTransform()",
      "GameObject.new(go) ~= go",
      "go:Compare(go:GetTransform():GetGameObject())",
  });
  lua.RunString("other = nil");
}

TEST_F(ScriptObjects, ValueTypesCopyAndCalculateLikeTheEngine) {
  // Some results differ from plain vector arithmetic. Dot works on directions: (2, 0) and (3, 0)
  // give 1, not 6. Dividing by 0 returns the vector unchanged, Lerp limits its factor 2 to 1, and
  // a vector of length 0.00005 normalises to zero. Cross of 2 and (3, 4) is (-2 * 4, 2 * 3).
  // Colours multiply by channel, alpha included.
  ExpectAll({
      "Vector2.new(1, 2) + Vector2.new(3, 4) == Vector2.new(4, 6)",
      "Vector2.new(1, 2) - Vector2.new(3, 4) == Vector2.new(-2, -2)",
      "-Vector2.new(1, 2) == Vector2.new(-1, -2)",
      "Vector2.new(1, 2) * 2 == Vector2.new(2, 4)",
      "Vector2.new(3, 4) / 0 == Vector2.new(3, 4)",
      "Vector2:new(3, 4):Magnitude() == 5",
      "Vector2.Dot(Vector2.new(2, 0), Vector2.new(3, 0)) == 1",
      "Vector2.Cross(Vector2.new(1, 0), Vector2.new(0, 1)) == 1",
      "Vector2.Cross(2, Vector2.new(3, 4)) == Vector2.new(-8, 6)",
      "Vector2.Lerp(Vector2.new(), Vector2.new(10, 0), 2) == Vector2.new(10, 0)",
      "Vector2.new(1, 2):Perpendicular() == Vector2.new(2, -1)",
      "Vector2.new(0.00005, 0):GetNormalized() == Vector2.new()",
      "tostring(Vector2.new(1, 0.5)) == '(1, 0.5)'",
      "(function() local v = Vector2.new(1, 2); local w = Vector2.new(v); w.x = 9; return v.x == 1 end)()",
      "Colour.new() == Colour.new(1, 1, 1, 1) and Colour.new() ~= Colour.new(1, 1, 1, 0.5)",
      "Colour.new(0.5, 0.5, 0.5, 1) * Colour.new(1, 0, 0, 0.5) == Colour.new(0.5, 0, 0, 0.5)",
      "tostring(Colour.new(1, 0.5, 0, 1)) == '(R:1, G:0.5, B:0, A:1)'",
      "Tag.new('Player'):GetValue() == 1 and Tag.new('player'):GetName() == 'Invalid'",
      "Tag.new('Untagged') == Tag.new('no such tag')",
      // A matrix has no script class: scripts can only print it.
      "tostring(Transform.new():GetTransformationMatrix()) == '1, 0, 0\\n0, 1, 0\\n0, 0, 1\\n'",
      "not pcall(function() return Transform.new():GetLocalTransformationMatrix().m0 end)",
  });
  // Partial argument lists are refused, and the string '1' is not converted to a number.
  for (const char* call : {"Vector2.new(1)", "Vector2.new('1', 2)", "Colour.new(1, 2)", "Tag.new()"})
    EXPECT_NE(ErrorOf(lua, call), "") << call;
}

TEST_F(ScriptObjects, ScriptsReachTheManagedObjectsThemselves) {
  // The C++ reads below see these writes, so the getters must hand out the object's own transform,
  // position and tag, not copies.
  lua.RunString(
      "local t = go:GetTransform()\n"
      "t.position.x = 5\n"
      "t:SetRotation(90)\n"
      "go:GetTag():SetName('Renamed')\n"
      "go:SetLayer(8)\n"
      "go:SetActive(false, true)\n");
  EXPECT_EQ(go->GetTransform()->position.x, 5.0f);
  EXPECT_EQ(go->GetTransform()->GetRotation(), 90.0f);
  EXPECT_EQ(go->GetTag().GetName(), "Renamed");
  EXPECT_EQ(go->GetLayerMask().GetName(), "Player");
  EXPECT_FALSE(go->GetActiveSelf());

  lua.RunString("go:SetTag(Tag.new('Enemy'))");
  // The order of the entries counts: the component count of 1 and the missing dialogue component
  // are checked before the entry that adds one.
  ExpectAll({
      "go:CompareTag('Enemy') and go:GetTransform():CompareTag(Tag.new('Enemy'))",
      "go:GetTransform():GetTag() == 'Enemy'",
      "GameObjectManager.GetGameObjectManager():GetGameObjectByName('Probe') == go",
      "#GameObjectManager.GetGameObjectManager():GetGameObjectsByTag(Tag.new('Enemy'), 0) == 1",
      "go:GetComponentSize() == 1 and go:GetAllComponents()[1] == go:GetTransform()",
      "go:GetTransform():GetComponent('Transform') == go:GetTransform()",
      "go:GetDialogueComponent() == nil",
      "(function() local added = go:AddComponent('Dialogue') return go:GetDialogueComponent() == added end)()",
      "go:GetCameraComponent() == nil",
  });
}

TEST_F(ScriptObjects, HierarchyQueriesReachScriptsAndTheirListFormsFillTheScriptsTable) {
  // go ("Probe") holds First and Second, in that order; First holds Inner.
  auto gom = GameObjectManager::GetGameObjectManager();
  auto first = gom->Instantiate("First");
  auto second = gom->Instantiate("Second");
  auto inner = gom->Instantiate("Inner");
  first->GetTransform()->SetParent(go->GetTransform(), true);
  second->GetTransform()->SetParent(go->GetTransform(), true);
  inner->GetTransform()->SetParent(first->GetTransform(), true);
  lua.Set("first", first);
  lua.Set("second", second);
  lua.Set("inner", inner);
  // Child indices start at 0 and FindChild looks at direct children. Descendants are listed depth
  // first, so go yields First, Inner, Second, without its own transform. The forms that take a
  // table append to it, so {'kept'} grows to four entries. Queries towards the root list the
  // nearest parent first.
  ExpectAll({
      "go:GetTransform():GetChild(1) == second:GetTransform() and go:GetTransform():GetChild(2) == nil",
      "go:GetTransform():FindChild('Inner') == nil and first:GetTransform():FindChild('Inner') == inner:GetTransform()",
      "#go:GetTransform():FindChildren('First') == 1",
      "inner:GetTransform():IsChildOf(go:GetTransform()) and not inner:GetTransform():IsChildOf(second:GetTransform())",
      "go:GetComponentInChildren('Transform', false, false) == first:GetTransform()",
      "inner:GetTransform():GetComponentInParent('Transform', false) == first:GetTransform()",
      "#go:GetAllComponentsInChildren(false, false) == 3",
      "(function() local list = go:GetComponentsInChildren('Transform', false, false) "
      "  return #list == 3 and list[2] == inner:GetTransform() end)()",
      "(function() local list = {'kept'} go:GetComponentsInChildren('Transform', list, false, false) "
      "  return #list == 4 and list[1] == 'kept' and list[2] == first:GetTransform() "
      "    and list[3] == inner:GetTransform() and list[4] == second:GetTransform() end)()",
      "(function() local list = {} inner:GetTransform():GetComponentsInParent('Transform', list, false) "
      "  return #list == 2 and list[1] == first:GetTransform() and list[2] == go:GetTransform() end)()",
      "#inner:GetTransform():GetComponentsInParent('Transform', true) == 1",
      "#inner:GetAllComponentsInParent(false) == 2",
  });
  lua.RunString("first:GetTransform():DetachChildren() second:GetTransform():Unparent()");
  EXPECT_FALSE(inner->GetTransform()->GetParent());
  EXPECT_FALSE(second->GetTransform()->GetParent());
  EXPECT_EQ(go->GetTransform()->GetChildren().size(), 1u);
  lua.RunString("first, second, inner = nil, nil, nil");
}

TEST_F(ScriptObjects, TheManagerMakesAndDestroysObjectsForScripts) {
  lua.RunString(
      "local gom = GameObjectManager:GetGameObjectManager()\n"
      "made = gom:Instantiate('Enemy')\n"
      "copy = gom:Instantiate(made)\n"
      "gom:Destroy(copy)\n");
  // Destroy does not remove the copy at once: until a flush it keeps its name and transform and is
  // still found by name, but it is inactive.
  ExpectAll({
      "made:GetName() == 'Enemy' and made:GetTransform() ~= nil",
      "copy:GetName() == 'Enemy' and copy ~= made and copy:GetTransform() ~= nil",
      "not copy:GetActiveSelf()",
      "GameObjectManager.GetGameObjectManager():Instantiate(nil) == nil",
      "GameObjectManager.new():GetGameObjectByName('Enemy') == nil",  // a separate, empty manager
  });
  EXPECT_EQ(GameObjectManager::GetGameObjectManager()->GetGameObjectsByName("Enemy").size(), 2u);
  lua.RunString("made = nil copy = nil");
}

TEST_F(ScriptObjects, ComponentOperationsReportWhatTheyRefuse) {
  // The Lua assert checks the returned nil: if it failed, ErrorOf would return its message and not
  // an empty text.
  const struct {
    const char* call;
    const char* line;
  } cases[] = {
      {"assert(go:AddComponent('Transform') == nil)", "[SYSTEM_DEBUG] TransformComponent exists!"},
      {"go:AddComponent(nil)", "[SYSTEM_DEBUG] Game Object Error: Component does not exist!"},
      {"go:RemoveComponent('Transform')", "[SYSTEM_DEBUG] You cannot remove Transform"},
      {"go:RemoveComponent(go:GetTransform())", "[SYSTEM_DEBUG] You cannot remove Transform"},
  };
  for (const auto& c : cases) {
    Debug::ClearHistories();
    EXPECT_EQ(ErrorOf(lua, c.call), "") << c.call;
    ASSERT_EQ(Debug::GetSystemHistory().size(), 1u) << c.call;
    EXPECT_EQ(Debug::GetSystemHistory().back(), c.line);
  }
  EXPECT_EQ(ErrorOf(lua, "go:RemoveComponent(nil) go:AddComponents({}) go:RemoveComponents({})"), "");
  EXPECT_TRUE(go->GetTransform());
}

TEST_F(ScriptObjects, AGameObjectMadeByNewHasNoTransformAndAttachesNothing) {
  // Unlike Instantiate, new gives an object without a transform, and AddComponent on it returns
  // nil and leaves the count at 0. Copying go takes over its name, but neither its transform nor
  // its id.
  ExpectAll({
      "GameObject.new():GetName() == 'Game Object'",
      "GameObject:new():GetTransform() == nil",
      "GameObject.new():GetGameObject() == nil",
      "(function() local g = GameObject.new(); return g:AddComponent('Transform') == nil and "
      "g:GetComponentSize() == 0 end)()",
      "GameObject.new(go):GetName() == 'Probe' and GameObject.new(go):GetTransform() == nil",
      "GameObject.new(go):GetObjectID() ~= go:GetObjectID()",
  });
  EXPECT_NE(ErrorOf(lua, "GameObject.new(1, 2)").find("GameObject.new"), std::string::npos);
}

TEST_F(ScriptObjects, ATransformMadeByNewRefusesWhatNeedsASharedPointer) {
  lua.RunString("t = Transform.new()");
  // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the object, and the
  // exception reaches the script as a Lua error.
  const std::string error = ErrorOf(lua, "t:SetLocalPosition(Vector2.new(1, 2))");
  EXPECT_NE(error.find("bad_weak_ptr"), std::string::npos) << error;
  EXPECT_NE(ErrorOf(lua, "t:SetParent(go:GetTransform(), true)"), "");
  // The local position is written before the exception, so the failed call leaves (1, 2) behind. A
  // nil parent is accepted, and the failed SetParent must not have added a child to go.
  ExpectAll({
      "t.localPosition == Vector2.new(1, 2)",  // the written value stays
      "(function() t:SetPosition(Vector2.new(3, 4)); return t.position == Vector2.new(3, 4) end)()",
      "(function() t:SetParent(nil, true); return t:GetParent() == nil end)()",
      "t:GetGameObject() == nil and t:GetTransform() == nil",
      "#go:GetTransform():GetChildren() == 0",
  });
  lua.RunString("t = nil");
}

TEST_F(ScriptObjects, TheScriptComponentTakesTheNameOfTheEventInterface) {
  // Scripts see the getter, but Awake and OnDestroy read as nil. A new script component has
  // updates enabled and belongs to no object.
  ExpectAll({
      "type(Script.GetEnabledUpdate) == 'function'",
      "Script.Awake == nil and Script.OnDestroy == nil",
      "(function() local s = Script.new(); return s:GetEnabledUpdate() and s:GetGameObject() == nil end)()",
  });
}

}  // namespace
