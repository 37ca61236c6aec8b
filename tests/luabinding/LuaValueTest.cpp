/*
 * Checks how values cross between C++ and Lua in both directions: numbers, enums, strings, lists,
 * copied objects, shared pointers and references into objects. Most tests bind small lambdas, call
 * them from a script and compare the result in C++, so a value passes through the argument
 * conversion as well as the return conversion. The later tests turn to identity and lifetime,
 * using weak pointers, use counts and Node::alive together with forced collections to see who
 * still owns an object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestTypes.h"

using namespace VorrelEngine::Scripting;
using namespace ScriptTest;

namespace {

class LuaValues : public ::testing::Test {
protected:
  void SetUp() override { RegisterTestTypes(lua); }

  // Returns the message of a script that must fail. If none is raised, the test is marked as
  // failed and the empty result makes the caller's search fail as well.
  std::string ErrorOf(const std::string& code) {
    try {
      lua.RunString(code);
    } catch (const LuaError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no error from: " << code;
    return {};
  }

  // Sends the value through a bound echo function and back.
  template <class T>
  void ExpectRoundTrip(T value) {
    // Echo and input are globals bound anew on each call, so one test can go through many types in
    // the same state.
    lua.SetFunction("Echo", [](T v) { return v; });
    lua.Set("input", value);
    // The unary plus promotes the 8-bit types to int, so a failure prints a number instead of a
    // character.
    EXPECT_EQ(Eval<T>(lua, "Echo(input)"), value) << +value;
  }

  LuaState lua;
};

enum class Shade { Dark = 1, Light = 5 };

}  // namespace

TEST_F(LuaValues, IntegersOfEveryWidthAndFloatsRoundTrip) {
  ExpectRoundTrip<std::int8_t>(-128);
  ExpectRoundTrip<std::uint8_t>(255);
  ExpectRoundTrip<std::int16_t>(-32768);
  ExpectRoundTrip<std::uint16_t>(65535);
  ExpectRoundTrip<std::int32_t>(std::numeric_limits<std::int32_t>::min());
  ExpectRoundTrip<std::uint32_t>(4294967295u);
  ExpectRoundTrip<std::int64_t>(std::numeric_limits<std::int64_t>::min());
  // 2^64 - 1 is above math.maxinteger, and a float would round it to 2^64, so it survives only if
  // its bits are kept, which Lua sees as the integer -1.
  ExpectRoundTrip<std::uint64_t>(std::numeric_limits<std::uint64_t>::max());
  ExpectRoundTrip<float>(0.25f);
  ExpectRoundTrip<double>(1e300);
  ExpectRoundTrip<bool>(true);
  ExpectRoundTrip<bool>(false);
  EXPECT_EQ(Eval<std::int64_t>(lua, "math.maxinteger"), std::numeric_limits<std::int64_t>::max());
}

TEST_F(LuaValues, IntegerParametersTakeOnlyWholeNumbers) {
  lua.SetFunction("Twice", [](int v) { return 2 * v; });
  EXPECT_EQ(Eval<int>(lua, "Twice(21)"), 42);
  // 3.0 is a float in Lua but has an exact integer value, so it passes as 3.
  EXPECT_EQ(Eval<int>(lua, "Twice(3.0)"), 6);
  EXPECT_NE(ErrorOf("Twice(2.5)").find("bad argument #1 to 'Twice' (number has no integer representation)"),
            std::string::npos);
  // Lua's own arithmetic would turn '3' into a number; a bound integer parameter does not.
  EXPECT_NE(ErrorOf("Twice('3')").find("integer expected, got string"), std::string::npos);
  EXPECT_NE(ErrorOf("Twice()").find("integer expected, got no value"), std::string::npos);
}

TEST_F(LuaValues, EnumsTravelAsIntegers) {
  lua.SetFunction("Lighter", [](Shade s) { return s == Shade::Dark ? Shade::Light : Shade::Dark; });
  // 1 is Dark, so the function returns Light, which Lua sees as 5.
  EXPECT_EQ(Eval<int>(lua, "Lighter(1)"), 5);
  EXPECT_EQ(Eval<Shade>(lua, "Lighter(5)"), Shade::Dark);
}

TEST_F(LuaValues, StringsKeepEveryByte) {
  lua.SetFunction("Reverse", [](const std::string& s) { return std::string(s.rbegin(), s.rend()); });
  lua.SetFunction("Length", [](const char* s) { return std::string(s).size(); });
  // Lua reads \0 as a zero byte inside a three-byte string. The expected value needs its explicit
  // length of 3, or it would end at that zero.
  EXPECT_EQ(Eval<std::string>(lua, "Reverse('a\\0b')"), std::string("b\0a", 3));
  EXPECT_EQ(Eval<int>(lua, "Length('four')"), 4);
  EXPECT_NE(ErrorOf("Reverse(12)").find("string expected, got number"), std::string::npos);
}

TEST_F(LuaValues, ListsBecomeTablesAndBack) {
  lua.SetFunction("Range", [](int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i * i);
    return v;
  });
  lua.SetFunction("Total", [](const std::vector<double>& v) {
    double total = 0;
    for (double d : v) total += d;
    return total;
  });
  lua.SetFunction("Points", [] { return std::vector<Vec>{{1, 2}, {3, 4}}; });
  lua.SetFunction("SumX", [](const std::vector<Vec>& v) { return v.at(0).x + v.at(1).x; });

  // Range(4) is {1, 4, 9, 16}, so 4 entries * 100 + 16 = 416 checks the length and the last
  // element in one number.
  EXPECT_EQ(Eval<int>(lua, "#Range(4) * 100 + Range(4)[4]"), 416);
  EXPECT_EQ(Eval<double>(lua, "Total({1, 2.5, 3})"), 6.5);
  EXPECT_EQ(Eval<std::string>(lua, "tostring(Points()[2])"), "(3, 4)");
  EXPECT_EQ(Eval<float>(lua, "SumX(Points())"), 4);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Eval<std::vector<int>>(lua, "{7, 8, 9}")), (std::vector<int>{7, 8, 9}));
  // One bad element refuses the whole argument, so the message speaks of the table and not of
  // 'two'.
  EXPECT_NE(ErrorOf("Total({1, 'two'})").find("table of number expected, got table"), std::string::npos);
}

TEST_F(LuaValues, SharedPointersEmptyIsNilAndNilIsEmpty) {
  // Starts out filled, so that finding it empty afterwards proves the call stored a null pointer.
  std::shared_ptr<Node> received = std::make_shared<Node>();
  lua.SetFunction("Nothing", [] { return std::shared_ptr<Node>(); });
  lua.SetFunction("Receive", [&received](std::shared_ptr<Node> n) { received = std::move(n); });

  EXPECT_EQ(Eval<std::string>(lua, "tostring(Nothing())"), "nil");
  lua.RunString("Receive(nil)");
  EXPECT_EQ(received, nullptr);
  received = std::make_shared<Node>();
  // A missing argument counts as nil here, unlike for an integer parameter, where it is an error.
  lua.RunString("Receive()");
  EXPECT_EQ(received, nullptr);
  EXPECT_EQ(lua.Get<std::shared_ptr<Node>>("undefinedGlobal"), nullptr);

  // A script-made object is owned by Lua alone: it cannot be shared out.
  EXPECT_NE(ErrorOf("Receive(Node.new())").find("Node expected"), std::string::npos);
  EXPECT_NE(ErrorOf("Node.new():Self()").find("bad_weak_ptr"), std::string::npos);
}

TEST_F(LuaValues, DerivedSharedPointerGoesWhereTheBaseIsExpectedAndBack) {
  std::shared_ptr<Node> kept;
  lua.SetFunction("Keep", [&kept](std::shared_ptr<Node> n) {
    kept = n;
    return n;
  });
  auto leaf = std::make_shared<Leaf>();
  lua.Set("leaf", leaf);
  lua.RunString("back = Keep(leaf)");

  EXPECT_EQ(kept.get(), static_cast<Node*>(leaf.get()));
  // Equal counts mean that both pointers share one control block. A second, independent owner of
  // the same object would delete it twice.
  EXPECT_EQ(kept.use_count(), leaf.use_count());  // one ownership, shared
  EXPECT_TRUE(Eval<bool>(lua, "back == leaf"));
  lua.RunString("back:Hit()");
  EXPECT_EQ(leaf->hits, 1);
  // Having passed through a Node parameter does not narrow the stored value: it can still be
  // fetched as Leaf or as Node.
  EXPECT_EQ(lua.Get<std::shared_ptr<Leaf>>("leaf"), leaf);
  EXPECT_EQ(lua.Get<std::shared_ptr<Node>>("leaf").get(), static_cast<Node*>(leaf.get()));
}

TEST_F(LuaValues, ObjectsCompareByIdAcrossUserdata) {
  auto node = std::make_shared<Node>();
  lua.Set("asShared", node);
  lua.Set("asRoot", std::shared_ptr<Root>(node));
  lua.Set("asPointer", node.get());
  lua.Set("other", std::make_shared<Node>());

  // Each Set makes its own userdata, so rawequal tells them apart, while == compares the objects
  // behind them.
  EXPECT_TRUE(Eval<bool>(lua, "rawequal(asShared, asPointer) == false and asShared == asPointer"));
  EXPECT_TRUE(Eval<bool>(lua, "asShared == asRoot and asRoot == asPointer"));
  EXPECT_FALSE(Eval<bool>(lua, "asShared == other"));
  EXPECT_FALSE(Eval<bool>(lua, "asShared == Node.new(asShared)"));  // a copy has its own id
  EXPECT_TRUE(Eval<bool>(lua, "Vec.new(1, 2) ~= Vec.new(1, 3)"));
}

TEST_F(LuaValues, ValueTypesAreCopies) {
  Vec original{1, 2};
  lua.Set("v", original);
  // The script changes its own v to (50, 2), and copy starts from that before its y becomes 60, so
  // original keeps x = 1.
  lua.RunString("v.x = 50; copy = Vec.new(v); copy.y = 60");
  EXPECT_EQ(original.x, 1);
  EXPECT_EQ(lua.Get<Vec>("v"), (Vec{50, 2}));
  EXPECT_EQ(lua.Get<Vec>("copy"), (Vec{50, 60}));
}

TEST_F(LuaValues, ReferencesKeepTheirOwnerAlive) {
  std::weak_ptr<Node> watch;
  {
    auto node = std::make_shared<Node>();
    node->position = {3, 4};
    watch = node;
    // Moving the pointer in leaves Lua as the only owner; watch observes the Node without keeping
    // it alive.
    lua.Set("owner", std::move(node));
  }
  // The global owner is cleared, so only p can still hold the Node. Collecting twice gives Lua a
  // further cycle to clear what the finalizers of the first one released.
  lua.RunString("p = owner.position; owner = nil; collectgarbage(); collectgarbage()");
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(Eval<float>(lua, "p.x + p.y"), 7);
  lua.RunString("p = nil; collectgarbage(); collectgarbage()");
  EXPECT_TRUE(watch.expired());

  // Owners made by scripts, and objects a method returned a reference into.
  const int before = Node::alive;
  // Both Nodes lose their script variable or never had one, so only q and r, which point into
  // them, can keep them alive through the collections.
  lua.RunString(
      "local made = Node.new(); q = made.position; made = nil\n"
      "r = Node.new():Position()\n"
      "collectgarbage(); collectgarbage(); q.x = 5; r.y = 6");
  // Exactly two more than before: the Node behind q and the Node behind r.
  EXPECT_EQ(Node::alive, before + 2);
  EXPECT_EQ(Eval<float>(lua, "q.x + r.y"), 11);
  lua.RunString("q = nil; r = nil; collectgarbage(); collectgarbage()");
  EXPECT_EQ(Node::alive, before);
}
