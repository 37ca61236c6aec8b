/*
 * Holds the engine's InputKeys.lua against the codes the platform layer can produce. One test runs
 * the script in a fresh state, takes the globals that appear and compares their values with the
 * mapped codes in both directions. The other pins single names to single codes, since two names
 * with swapped values would still pass the set comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LuaBindTestSupport.h"
#include "platform/Keyboard.h"
#include "platform/VirtualKeys.h"

using LuaBindTest::Eval;
using VorrelEngine::Scripting::LuaState;

namespace {

namespace VK = Platform::VirtualKey;

// Every code the platform layer can report as down.
std::set<long long> MappedCodes() {
  std::set<long long> codes = {VK::LeftButton, VK::RightButton, VK::MiddleButton, VK::SideButton1,
                               VK::SideButton2, VK::Shift,      VK::Control,      VK::Alt};
  // A scancode that maps to 0 is left out, and a code that several scancodes share is kept once.
  for (int scancode = 0; scancode < 512; ++scancode)
    if (int code = Platform::VirtualKeyFromScancode(scancode)) codes.insert(code);
  return codes;
}

// The names the engine's InputKeys.lua defines, with their values.
std::vector<std::pair<std::string, long long>> DefinedNames(LuaState& lua) {
  // Eval's own __result is still nil while its expression runs, so it appears in neither the list
  // before nor the list after.
  const auto before = Eval<std::vector<std::string>>(
      lua, "(function() local t = {} for k in pairs(_G) do t[#t + 1] = k end return t end)()");
  lua.RunFile(LuaBindTest::AssetInputKeysFile().string());
  std::vector<std::pair<std::string, long long>> defined;
  const std::set<std::string> old(before.begin(), before.end());
  const auto after = Eval<std::vector<std::string>>(
      lua, "(function() local t = {} for k in pairs(_G) do t[#t + 1] = k end return t end)()");
  // A name that existed before the run is skipped even if the script overwrites it.
  for (const auto& name : after)
    if (!old.count(name)) defined.emplace_back(name, Eval<long long>(lua, name));
  return defined;
}

TEST(InputKeys, NamesOnlyCodesThePlatformReportsAndEveryControllerButton) {
  LuaState lua;
  const auto defined = DefinedNames(lua);
  const auto mapped = MappedCodes();
  std::set<long long> keyCodes, buttons;
  for (const auto& [name, value] : defined) {
    // rfind with position 0 only matches at the start, so this is a prefix test.
    if (name.rfind("BUTTON_", 0) == 0) {
      EXPECT_TRUE(value >= 0 && value <= 13) << name;
      EXPECT_TRUE(buttons.insert(value).second) << name << " repeats a button";
    } else {
      EXPECT_TRUE(name.rfind("KEY_", 0) == 0 || name.rfind("MOUSE_", 0) == 0) << name;
      EXPECT_TRUE(mapped.count(value)) << name << " = " << value << " is never reported";
      EXPECT_TRUE(keyCodes.insert(value).second) << name << " repeats a code";
    }
  }
  // Fourteen different values, each within 0 to 13, leave no button number without a name.
  EXPECT_EQ(buttons.size(), 14u);
  EXPECT_EQ(keyCodes, mapped);  // and every reported code has a name
}

TEST(InputKeys, NamesMatchTheirKeys) {
  LuaState lua;
  lua.RunFile(LuaBindTest::AssetInputKeysFile().string());
  const struct {
    const char* name;
    long long code;
  } cases[] = {
      {"KEY_A", 'A'},           {"KEY_Z", 'Z'},          {"KEY_0", '0'},          {"KEY_9", '9'},
      {"KEY_ENTER", VK::Enter}, {"KEY_ESCAPE", VK::Escape}, {"KEY_SPACE", VK::Space}, {"KEY_LEFT", VK::Left},
      {"KEY_UP", VK::Up},       {"KEY_F1", VK::F1},      {"KEY_F24", VK::F24},    {"KEY_CONTROL", VK::Control},
      {"KEY_NUMPAD9", VK::Numpad0 + 9}, {"MOUSE_LEFT", VK::LeftButton}, {"BUTTON_A", 0}, {"BUTTON_BACK", 13},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval<long long>(lua, c.name), c.code) << c.name;
}

}  // namespace
