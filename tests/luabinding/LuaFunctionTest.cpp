/*
 * Binds C++ functions, lambdas and constructors to Lua, then checks how a call picks its overload
 * and how failures come back out. Scripts expected to fail run through ProtectedRunString, whose
 * LuaResult carries the error text that ProtectedError hands to the tests. Tracked::alive is the
 * leak gauge: arguments, locals and members made during a failing call must be gone once the error
 * has been reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestTypes.h"

using namespace VorrelEngine::Scripting;
using namespace ScriptTest;

namespace {

// The result starts with the parameter type that took the call, so a test can read from the text
// which overload ran.
std::string Describe(int v) { return "int " + std::to_string(v); }
std::string Describe(float v) { return "float " + std::to_string(v); }
std::string Describe(const std::string& v) { return "string " + v; }
std::string Describe(const Vec& v) { return "vec " + std::to_string(v.x); }

// Runs `code` under pcall and returns its error message ("" when it ran).
std::string ProtectedError(LuaState& lua, const std::string& code) {
  LuaResult r = lua.ProtectedRunString(code, lua.NewEnvironment());
  return r ? std::string() : r.error;
}

// The member is complete before the constructor body throws, so the language destroys it during
// unwinding, while ThrowsOnBuild's own destructor does not run.
struct ThrowsOnBuild {
  ThrowsOnBuild() { throw std::runtime_error("cannot build"); }
  Tracked tracked;
};

// A raw C function that owns a C++ object when it raises a Lua error.
int RaiseWithObjectAlive(lua_State* L) {
  // Both locals have destructors, so the live count returns to its earlier value only if
  // luaL_error unwinds the C++ stack instead of jumping over this frame.
  Tracked alive;
  std::string text = "raised with " + std::to_string(Tracked::alive) + " alive";
  return luaL_error(L, "%s", text.c_str());
}

}  // namespace

TEST(LuaOverloads, TriedInOrderFirstMatchWins) {
  LuaState lua;
  RegisterTestTypes(lua);
  // Order decides, not closeness: 3.0 has an exact integer value, so the int overload in front
  // takes it, while 2.5 is refused there and falls to float. With float in front, even the integer
  // 3 comes out as 3.000000.
  lua.SetFunction("Describe", Overloads(static_cast<std::string (*)(int)>(&Describe),
                                        static_cast<std::string (*)(float)>(&Describe),
                                        static_cast<std::string (*)(const std::string&)>(&Describe),
                                        static_cast<std::string (*)(const Vec&)>(&Describe)));
  lua.SetFunction("FloatFirst", Overloads(static_cast<std::string (*)(float)>(&Describe),
                                          static_cast<std::string (*)(int)>(&Describe)));
  const struct {
    const char* call;
    const char* result;
  } cases[] = {
      {"Describe(3)", "int 3"},
      {"Describe(3.0)", "int 3"},
      {"Describe(2.5)", "float 2.500000"},
      {"Describe('x')", "string x"},
      {"Describe(Vec.new(4, 0))", "vec 4.000000"},
      {"FloatFirst(3)", "float 3.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(lua, c.call), c.result) << c.call;

  // The argument count must match exactly: Describe(1, 2) fails although 1 alone would suit the
  // int overload.
  for (const char* bad : {"Describe()", "Describe(1, 2)", "Describe(true)", "Describe({})"})
    EXPECT_NE(ProtectedError(lua, bad).find("no matching function call to 'Describe'"), std::string::npos) << bad;
  EXPECT_NE(ProtectedError(lua, "Describe(true, 'x')").find("(boolean, string)"), std::string::npos);
}

TEST(LuaOverloads, MemberOverloadsOnAUsertype) {
  LuaState lua;
  RegisterTestTypes(lua);
  lua.NewUsertype<Vec>("Vec").Constructors<Vec(float, float)>().Set(
      "Scale", Overloads([](Vec& v, float s) { v = v * s; }, [](Vec& v, const Vec& s) { v = Vec{v.x * s.x, v.y * s.y}; }));
  // (1, 2) times 3 is (3, 6); times (2, 0), component by component, it is (6, 0).
  EXPECT_EQ(Eval<std::string>(lua, "(function() local v = Vec.new(1, 2) v:Scale(3) v:Scale(Vec.new(2, 0)) "
                                   "return tostring(v) end)()"),
            "(6, 0)");
}

TEST(LuaErrors, ThrowingBoundFunctionsBecomeLuaErrorsAndLeakNothing) {
  LuaState lua;
  RegisterTestTypes(lua);
  // Tracked is taken by value, so a parameter object and a local are both alive at the throw.
  lua.SetFunction("Throws", [](const std::string& text, Tracked) -> int {
    Tracked local;
    throw std::runtime_error("thrown: " + text);
  });
  lua.SetFunction("ThrowsOther", []() -> int { throw 42; });
  lua.SetFunction("MakeTracked", [] { return Tracked(); });
  lua.SetFunction("RaiseWithObjectAlive", &RaiseWithObjectAlive);
  lua.NewUsertype<ThrowsOnBuild>("ThrowsOnBuild").Constructors<ThrowsOnBuild()>();
  lua.RunString("tracked = MakeTracked()");
  // Counted after the global tracked exists, because that object lives through the whole loop and
  // belongs to the baseline.
  const int before = Tracked::alive;

  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"Throws('once', tracked)", "thrown: once"},
      {"ThrowsOther()", "unknown C++ exception"},
      {"ThrowsOnBuild.new()", "cannot build"},
      {"RaiseWithObjectAlive()", "alive"},
      // A Lua error raised while converting a later argument.
      {"Throws('x', 5)", "bad argument #2 to 'Throws'"},
      // A thrown error crossing a coroutine.
      {"coroutine.wrap(function() Throws('in coroutine', tracked) end)()", "thrown: in coroutine"},
  };
  for (const auto& c : cases) {
    const std::string error = ProtectedError(lua, c.code);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.code << ": " << error;
    EXPECT_EQ(Tracked::alive, before) << c.code;
  }
  // The message carries the script position of the call.
  EXPECT_NE(ProtectedError(lua, "\nThrows('here', tracked)").find(":2: thrown: here"), std::string::npos);
  EXPECT_EQ(lua_gettop(lua.Handle()), 0);
}

TEST(LuaErrors, ErrorsOfNestedScriptCallsPassThroughCpp) {
  LuaState lua;
  // A failing script function makes Call throw, so local is destroyed on the way out before the
  // error reaches the outer script's caller.
  lua.SetFunction("CallBack", [](const LuaRef& f) {
    Tracked local;
    return f.Call<int>(1);
  });
  lua.RunString("function Fails(n) error('inner failure ' .. n) end function Works(n) return n + 1 end");
  EXPECT_EQ(Eval<int>(lua, "CallBack(Works)"), 2);
  EXPECT_NE(ProtectedError(lua, "CallBack(Fails)").find("inner failure 1"), std::string::npos);
  EXPECT_EQ(Tracked::alive, 0);
}
