#include "scripting/lua/LuaRandom.h"

#include <cmath>
#include <cstdint>

#include "platform/Random.h"

namespace VorrelEngine::Scripting {
namespace {

constexpr int kDrawBits = 15;  // Platform::Random gives 0..32767

// `bits` uniformly random bits (at most 64), from as many draws as needed.
std::uint64_t DrawBits(int bits) {
  std::uint64_t value = 0;
  for (int have = 0; have < bits; have += kDrawBits)
    value = (value << kDrawBits) | static_cast<std::uint64_t>(Platform::Random() & Platform::RandomMax);
  return bits >= 64 ? value : value & ((std::uint64_t{1} << bits) - 1);
}

// Uniform in [0, count), count >= 1, by rejection so no value is favoured.
std::uint64_t DrawBelow(std::uint64_t count) {
  int bits = 0;
  while (bits < 64 && (std::uint64_t{1} << bits) < count) ++bits;
  for (;;) {
    const std::uint64_t value = DrawBits(bits);
    if (value < count) return value;
  }
}

int Random(lua_State* L) {
  lua_Integer low = 1, up = 0;
  switch (lua_gettop(L)) {
    case 0: {
      // 53 bits: every double in [0, 1) that the step allows, never 1.
      lua_pushnumber(L, static_cast<lua_Number>(DrawBits(53)) * (1.0 / 9007199254740992.0));
      return 1;
    }
    case 1:
      up = luaL_checkinteger(L, 1);
      break;
    case 2:
      low = luaL_checkinteger(L, 1);
      up = luaL_checkinteger(L, 2);
      break;
    default:
      return luaL_error(L, "wrong number of arguments");
  }
  luaL_argcheck(L, low <= up, 1, "interval is empty");
  luaL_argcheck(L, low >= 0 || up <= LUA_MAXINTEGER + low, 1, "interval too large");
  // The checks above keep up - low within lua_Integer.
  const std::uint64_t span = static_cast<std::uint64_t>(up) - static_cast<std::uint64_t>(low);
  lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::uint64_t>(low) + DrawBelow(span + 1)));
  return 1;
}

int RandomSeed(lua_State* L) {
  lua_Integer seed = 0;
  if (lua_isinteger(L, 1)) {
    seed = lua_tointeger(L, 1);
  } else {
    const lua_Number n = luaL_checknumber(L, 1);
    // Truncated like a C cast, without the undefined cases.
    if (std::isfinite(n) && n > -9.2e18 && n < 9.2e18) seed = static_cast<lua_Integer>(n);
  }
  Platform::SeedRandom(static_cast<unsigned int>(seed));
  return 0;
}

}  // namespace

void OpenPlatformRandom(lua_State* L) {
  lua_getglobal(L, "math");
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, Random);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, RandomSeed);
    lua_setfield(L, -2, "randomseed");
  }
  lua_pop(L, 1);
}

}  // namespace VorrelEngine::Scripting
