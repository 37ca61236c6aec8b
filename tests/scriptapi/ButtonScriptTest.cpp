#include <gtest/gtest.h>

#include <string>

#include "LuaBindTestSupport.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;

namespace {

TEST(ButtonScripts, ANewButtonIsNormalAndEasesToTheOriginWithoutACurve) {
  auto& lua = LuaBindTest::ProcessState();
  EXPECT_EQ(Eval<long long>(lua, "ButtonState.Pressed"), 2);
  EXPECT_TRUE(Eval<bool>(lua, "Button.new():GetButtonState() == ButtonState.Normal"));
  EXPECT_TRUE(Eval<bool>(lua, "Button.new():AnimateButton(Vector2.new(3, 4), Vector2.new(5, 6), 0.5) == Vector2.new(0, 0)"));
  EXPECT_NE(ErrorOf(lua, "ButtonState.Normal = 3"), "");
}

// Its script base has no class of its own, so nothing of the component's face reaches it.
TEST(ButtonScripts, TheComponentMembersDoNotReachAButton) {
  auto& lua = LuaBindTest::ProcessState();
  for (const char* member : {"SetEnabled", "GetTransform", "GetGameObject", "GetComponent"})
    EXPECT_EQ(Eval<std::string>(lua, std::string("type(Button.new().") + member + ")"), "nil") << member;
}

}  // namespace
