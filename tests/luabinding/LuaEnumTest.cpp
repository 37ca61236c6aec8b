/*
 * Binds a C++ enum as the Lua table msg and checks that scripts can read and list its entries but
 * not change the table. One state serves the whole test, so the reads after the failed writes show
 * that none of them took effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestTypes.h"

using namespace VorrelEngine::Scripting;
using ScriptTest::Eval;

namespace {
enum class Kind { System = 0, SystemDebug = 1, SystemError = 2, LuaDebug = 3 };
}

TEST(LuaEnum, ReadOnlyTablesRejectEveryWrite) {
  LuaState lua;
  lua.NewEnum<Kind>("msg", {{"System", Kind::System},
                            {"System_Debug", Kind::SystemDebug},
                            {"System_Error", Kind::SystemError},
                            {"Lua_Debug", Kind::LuaDebug}});
  // 0 + 1 + 2 + 3 = 6: the entries reach Lua as integers it can add.
  EXPECT_EQ(Eval<int>(lua, "msg.System + msg.System_Debug + msg.System_Error + msg.Lua_Debug"), 6);
  EXPECT_EQ(Eval<std::string>(lua, "tostring(msg.Lua_Error)"), "nil");

  // These take three different routes: an existing key, an absent key and the metatable itself.
  for (const char* write : {"msg.System = 5", "msg.Lua_Error = 4", "setmetatable(msg, nil)"}) {
    LuaResult r = lua.ProtectedRunString(write, lua.NewEnvironment());
    EXPECT_FALSE(r) << write;
  }
  LuaResult r = lua.ProtectedRunString("msg.System = 5", lua.NewEnvironment());
  EXPECT_NE(r.error.find("read-only table 'msg'"), std::string::npos) << r.error;
  EXPECT_EQ(Eval<int>(lua, "msg.System"), 0);
  EXPECT_EQ(Eval<std::string>(lua, "tostring(msg.Lua_Error)"), "nil");
  // Scripts can still list the entries.
  EXPECT_EQ(Eval<int>(lua, "(function() local n = 0 for k, v in pairs(msg) do n = n + 1 end return n end)()"), 4);
}
