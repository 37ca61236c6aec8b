/*
 * Checks C++ classes exposed to Lua as usertypes: construction, methods, operators, member
 * variables, inheritance and a second registration. The fixture registers the shared test types in
 * a fresh state for each test, so a test may rebind names or replace a usertype without touching
 * the others. Successful scripts are checked through Eval or through the C++ object they changed.
 * Failing ones go through ErrorOf, which returns the message to search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestTypes.h"

using namespace VorrelEngine::Scripting;
using namespace ScriptTest;

namespace {

// GoogleTest builds a new fixture object for each test, so globals and registrations do not carry
// over from one test to the next.
class LuaUsertype : public ::testing::Test {
protected:
  void SetUp() override { RegisterTestTypes(lua); }

  // The error message of a script expected to fail.
  std::string ErrorOf(const std::string& code) {
    // A script that runs without error marks the test as failed and yields an empty text, so the
    // caller's search for a message fails too.
    try {
      lua.RunString(code);
    } catch (const LuaError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no error from: " << code;
    return {};
  }

  LuaState lua;
};

}  // namespace

TEST_F(LuaUsertype, NewTakesOrderedConstructorsWithStrictArity) {
  // Vec:new(3, 4) passes the table Vec itself as a hidden first argument. It must not count
  // towards the arity, or the colon form would match no constructor.
  const struct {
    const char* expression;
    const char* text;
  } cases[] = {
      {"tostring(Vec.new())", "(0, 0)"},
      {"tostring(Vec:new())", "(0, 0)"},
      {"tostring(Vec.new(1, 2.5))", "(1, 2.5)"},
      {"tostring(Vec:new(3, 4))", "(3, 4)"},
      {"tostring(Vec.new(Vec.new(5, 6)))", "(5, 6)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(lua, c.expression), c.text) << c.expression;

  // One or three numbers fit no constructor, strings are not turned into numbers, and a Node is
  // not accepted as the Vec to copy.
  for (const char* bad : {"Vec.new(1)", "Vec.new(1, 2, 3)", "Vec.new('a', 'b')", "Vec.new(Node.new())"})
    EXPECT_NE(ErrorOf(bad).find("no matching function call to 'Vec.new'"), std::string::npos) << bad;
}

TEST_F(LuaUsertype, MemberStaticAndMetaFunctions) {
  // Lua prints a float that has a whole value with ".0", so "5.0" and "11.0" also show that these
  // results arrive as floats and not as integers.
  const struct {
    const char* expression;
    const char* text;
  } cases[] = {
      {"tostring(Vec.new(1, 2) + Vec.new(3, 4))", "(4, 6)"},
      {"tostring(Vec.new(1, 2) - Vec.new(3, 5))", "(-2, -3)"},
      {"tostring(-Vec.new(1, -2))", "(-1, 2)"},
      {"tostring(Vec.new(1, 2) * 3)", "(3, 6)"},
      {"tostring(Vec.new(3, 6) / 3)", "(1, 2)"},
      {"tostring(Vec.new(1, 2) == Vec.new(1, 2))", "true"},
      {"tostring(Vec.new(1, 2) == Vec.new(2, 1))", "false"},
      {"tostring(Vec.new(1, 2) == Node.new())", "false"},  // other operand type: unequal, no error
      {"tostring(Vec.new(3, 4):Length())", "5.0"},
      {"tostring(Vec.Length(Vec.new(3, 4)))", "5.0"},
      {"tostring(Vec.Dot(Vec.new(1, 2), Vec.new(3, 4)))", "11.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(lua, c.expression), c.text) << c.expression;

  EXPECT_NE(ErrorOf("Vec.Length(5)").find("Vec expected, got number"), std::string::npos);
  // The dot call passes no object, so the missing self is reported as an absent argument.
  EXPECT_NE(ErrorOf("local v = Vec.new() v.Length()").find("Vec expected, got no value"), std::string::npos);
}

TEST_F(LuaUsertype, VariablesReadAndWriteTheirMembers) {
  auto node = std::make_shared<Node>();
  node->position = {1, 2};
  lua.Set("node", node);

  // Both writes must reach the C++ object itself, because the script and this test share one Node.
  lua.RunString("node.name = 'renamed'; node.hits = node.hits + 3");
  EXPECT_EQ(node->name, "renamed");
  EXPECT_EQ(node->hits, 3);

  // A member of class type reads as a reference into its owner...
  lua.RunString("node.position.x = 10; local p = node.position; p.y = 20");
  EXPECT_EQ(node->position.x, 10);
  EXPECT_EQ(node->position.y, 20);
  // ...and assigning copies a value in.
  lua.RunString("local v = Vec.new(7, 8); node.position = v; v.x = 0");
  EXPECT_EQ(node->position.x, 7);
  EXPECT_EQ(node->position.y, 8);

  EXPECT_EQ(Eval<std::string>(lua, "tostring(node.missing)"), "nil");
  EXPECT_NE(ErrorOf("node.hits = 'many'").find("integer expected, got string"), std::string::npos);
  // The refused assignment must leave the old value of 3 in place.
  EXPECT_EQ(node->hits, 3);
  EXPECT_NE(ErrorOf("node.position = 5").find("Vec expected"), std::string::npos);
  EXPECT_NE(ErrorOf("node.unknown = 1").find("Node has no such member variable"), std::string::npos);
}

TEST_F(LuaUsertype, DerivedRegisteredBeforeBaseReachesBaseMembers) {
  auto leaf = std::make_shared<Leaf>();
  lua.Set("leaf", std::shared_ptr<Leaf>(leaf));
  // Returns the address as a number so that the reference the function received can be compared
  // with C++'s own conversion from Leaf to Node.
  lua.SetFunction("NodeAddress", [](const Node& n) { return reinterpret_cast<std::uintptr_t>(&n); });

  lua.RunString("leaf:Hit(); leaf.position.x = 4; leaf.name = 'leaf'");
  EXPECT_EQ(leaf->hits, 1);
  EXPECT_EQ(leaf->position.x, 4);
  EXPECT_EQ(leaf->name, "leaf");
  // LeafOnly() gives 7, as the fresh Leaf below shows too, and leafValue adds the other 7.
  EXPECT_EQ(Eval<int>(lua, "leaf:LeafOnly() + leaf.leafValue"), 14);
  EXPECT_EQ(Eval<std::uint64_t>(lua, "leaf:GetId()"), leaf->GetId());
  // The Node part sits at an offset inside a Leaf; the conversion finds it.
  EXPECT_EQ(Eval<std::uintptr_t>(lua, "NodeAddress(leaf)"),
            reinterpret_cast<std::uintptr_t>(static_cast<Node*>(leaf.get())));
  EXPECT_EQ(Eval<int>(lua, "Leaf.new():LeafOnly()"), 7);
  // Base members do not leak downwards.
  EXPECT_EQ(Eval<std::string>(lua, "tostring(Node.new().LeafOnly)"), "nil");
}

TEST_F(LuaUsertype, TypesWithoutAUsertypeAreHeldAndPassedBack) {
  lua.SetFunction("MakeOpaque", [](int v) { return Opaque{v}; });
  lua.SetFunction("OpaqueValue", [](const Opaque& o) { return o.value; });
  lua.SetFunction("MakeSilent", [] { return Silent{5}; });
  lua.SetFunction("SilentValue", [](Silent s) { return s.value; });

  EXPECT_EQ(Eval<std::string>(lua, "tostring(MakeOpaque(3))"), "Opaque(3)");
  EXPECT_EQ(Eval<int>(lua, "OpaqueValue(MakeOpaque(9))"), 9);
  EXPECT_EQ(Eval<int>(lua, "SilentValue(MakeSilent())"), 5);
  // The pattern takes the shortest prefix before a colon followed by a space. The "::" in the type
  // name has no space after it, so it does not end the match, and the part that follows the name
  // is dropped.
  EXPECT_EQ(Eval<std::string>(lua, "tostring(MakeSilent()):match('^(.-): ')"), "ScriptTest::Silent");
  EXPECT_NE(ErrorOf("OpaqueValue(MakeSilent())").find("ScriptTest::Opaque expected, got ScriptTest::Silent"),
            std::string::npos);
  // Without a usertype the object has no members to look up, so indexing it is an error, whereas a
  // missing member of a registered type reads as nil.
  EXPECT_NE(ErrorOf("local o = MakeOpaque(1) return o.value").find("attempt to index"), std::string::npos);
}

TEST_F(LuaUsertype, RegisteringAgainReplacesTheMembers) {
  struct Thing {
    int A() const { return 1; }
    int B() const { return 2; }
  };
  lua.NewUsertype<Thing>("Thing").Constructors<Thing()>().Set("A", &Thing::A).Set("B", &Thing::B);
  // Made before the second registration, so early shows whether existing objects follow the new
  // member list.
  lua.RunString("early = Thing.new()");
  lua.NewUsertype<Thing>("Thing").Constructors<Thing()>().Set("B", &Thing::B);

  EXPECT_EQ(Eval<std::string>(lua, "tostring(early.A)"), "nil");
  // B returns 2 for the old object and 2 for the new one, hence 4.
  EXPECT_EQ(Eval<int>(lua, "early:B() + Thing.new():B()"), 4);
}

TEST_F(LuaUsertype, ReservedNamesAreRefused) {
  // Lua itself consults __index for lookups and __gc on collection, so a bound member under either
  // name would take over that job. The refusal is a std::invalid_argument thrown to the
  // registering C++ code, not a LuaError.
  EXPECT_THROW(lua.NewUsertype<Vec>("Vec").Set("__index", &Vec::Length), std::invalid_argument);
  EXPECT_THROW(lua.NewUsertype<Vec>("Vec").Set("__gc", &Vec::Length), std::invalid_argument);
}
