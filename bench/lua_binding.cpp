// Cost per script call of the binding layer against the same calls written by
// hand with the Lua C API: an empty member function, and reading and writing
// a Vector2-like member variable (and one float field of it).
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <cstring>
#include <memory>

#include "scripting/lua/LuaState.h"

namespace {

using VorrelEngine::Scripting::LuaState;

// Holds two floats and needs no destructor, so a userdata block can carry one by plain assignment
// and its metatable needs no __gc.
struct BenchVector {
  float x = 0, y = 0;
};

struct BenchHolder {
  BenchVector position;
  void Nothing() {}
};

// Used twice: as the loop count n handed to the script, and as the divisor that turns the time of
// one benchmark iteration into a time per call. Both uses must stay the same number.
constexpr int kCalls = 1000;

// ReadWrite fetches and stores the member on every turn, while Field fetches it once before its
// loop, so that loop costs only one read and one write of x. With the hand-written holder p is a
// copy, so Field never changes the holder itself.
const char* const kScript = R"(
function CallEmpty(h, n) for i = 1, n do h:Nothing() end end
function ReadWrite(h, n) for i = 1, n do local p = h.position; h.position = p end end
function Field(h, n) local p = h.position for i = 1, n do p.x = p.x + 1 end end
)";

// --- by hand ---------------------------------------------------------------

BenchHolder* CheckHolder(lua_State* L, int i) {
  // The userdata block stores a pointer to the holder, not the holder, hence the double pointer. A
  // value of another type raises a Lua error here and the function does not return.
  return *static_cast<BenchHolder**>(luaL_checkudata(L, i, "RawHolder"));
}

int RawNothing(lua_State* L) {
  CheckHolder(L, 1)->Nothing();
  return 0;
}

void PushRawVector(lua_State* L, const BenchVector& v) {
  *static_cast<BenchVector*>(lua_newuserdata(L, sizeof(BenchVector))) = v;
  // lua_newuserdata left the new block on top of the stack, which is where luaL_setmetatable looks
  // for it.
  luaL_setmetatable(L, "RawVector");
}

// Answers "position" with a fresh vector userdata, and looks any other key up in the method table
// that RegisterByHand stored as upvalue 1. An unknown key therefore gives nil, not an error.
int RawHolderIndex(lua_State* L) {
  BenchHolder* h = CheckHolder(L, 1);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "position") == 0) {
    PushRawVector(L, h->position);
    return 1;
  }
  // lua_rawget replaces the key on top of the stack with the value found, so a copy of the key is
  // pushed for it.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

int RawHolderNewIndex(lua_State* L) {
  BenchHolder* h = CheckHolder(L, 1);
  const char* key = luaL_checkstring(L, 2);
  // luaL_error jumps out and never returns; the return only lets it stand as the function's
  // result.
  if (std::strcmp(key, "position") != 0) return luaL_error(L, "no field %s", key);
  h->position = *static_cast<BenchVector*>(luaL_checkudata(L, 3, "RawVector"));
  return 0;
}

int RawVectorIndex(lua_State* L) {
  auto* v = static_cast<BenchVector*>(luaL_checkudata(L, 1, "RawVector"));
  const char* key = luaL_checkstring(L, 2);
  // The second character is read only when the first matches, so an empty key stops at its
  // terminator. "x" passes, "xy" does not.
  if (key[0] == 'x' && key[1] == 0) lua_pushnumber(L, v->x);
  else if (key[0] == 'y' && key[1] == 0) lua_pushnumber(L, v->y);
  else lua_pushnil(L);
  return 1;
}

int RawVectorNewIndex(lua_State* L) {
  auto* v = static_cast<BenchVector*>(luaL_checkudata(L, 1, "RawVector"));
  const char* key = luaL_checkstring(L, 2);
  const float value = static_cast<float>(luaL_checknumber(L, 3));
  if (key[0] == 'x' && key[1] == 0) v->x = value;
  else if (key[0] == 'y' && key[1] == 0) v->y = value;
  else return luaL_error(L, "no field %s", key);
  return 0;
}

// Leaves the Lua stack as it found it. The global rawHolder keeps only the address of the holder,
// so the caller's object must outlive every script call that uses it.
void RegisterByHand(lua_State* L, BenchHolder* holder) {
  luaL_newmetatable(L, "RawVector");
  lua_pushcfunction(L, RawVectorIndex);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, RawVectorNewIndex);
  lua_setfield(L, -2, "__newindex");
  lua_pop(L, 1);

  luaL_newmetatable(L, "RawHolder");
  lua_newtable(L);
  lua_pushcfunction(L, RawNothing);
  lua_setfield(L, -2, "Nothing");
  // Takes the method table off the stack as upvalue 1, which puts the metatable back at -2 once
  // the closure is pushed, as the next line expects.
  lua_pushcclosure(L, RawHolderIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, RawHolderNewIndex);
  lua_setfield(L, -2, "__newindex");
  lua_pop(L, 1);

  *static_cast<BenchHolder**>(lua_newuserdata(L, sizeof(BenchHolder*))) = holder;
  // The metatable must be registered under this name by now, because it is looked up at this
  // moment and not at the first use.
  luaL_setmetatable(L, "RawHolder");
  lua_setglobal(L, "rawHolder");
}

// --- through the layer -----------------------------------------------------

void RegisterBound(LuaState& lua, const std::shared_ptr<BenchHolder>& holder) {
  lua.NewUsertype<BenchVector>("BenchVector").Set("x", &BenchVector::x).Set("y", &BenchVector::y);
  lua.NewUsertype<BenchHolder>("BenchHolder").Set("Nothing", &BenchHolder::Nothing).Set("position",
                                                                                        &BenchHolder::position);
  lua.Set("boundHolder", holder);
}

// Keeps both holders in one Lua state, so the two sides run the very same script functions and
// differ only in the global passed as h.
struct Fixture {
  LuaState lua;
  std::shared_ptr<BenchHolder> bound = std::make_shared<BenchHolder>();
  BenchHolder raw;

  Fixture() {
    RegisterBound(lua, bound);
    RegisterByHand(lua.Handle(), &raw);
    lua.RunString(kScript);
  }

  // Each benchmark iteration is one protected call whose script loop makes kCalls turns, so the
  // cost of entering Lua from C++ is spread over a thousand calls.
  void Run(benchmark::State& state, const char* function, const char* holder) {
    lua_State* L = lua.Handle();
    for (auto _ : state) {
      lua_getglobal(L, function);
      lua_getglobal(L, holder);
      lua_pushinteger(L, kCalls);
      if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
        // The message belongs to Lua, so it is handed on before the pop. A failed lua_pcall has
        // already replaced the function and its arguments with this one value.
        state.SkipWithError(lua_tostring(L, -1));
        lua_pop(L, 1);
        break;
      }
    }
    // The flags multiply by the iterations, divide by the time and invert the result, giving
    // seconds per scripted call: an iteration of 50 microseconds shows as 50 ns.
    state.counters["per_call"] =
        benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
};

// The temporary Fixture is built before the timed loop starts and lives until Run returns, so
// registration and script compilation are not measured.
void BM_EmptyMemberCall_Bound(benchmark::State& state) { Fixture().Run(state, "CallEmpty", "boundHolder"); }
void BM_EmptyMemberCall_ByHand(benchmark::State& state) { Fixture().Run(state, "CallEmpty", "rawHolder"); }
void BM_VectorMemberReadWrite_Bound(benchmark::State& state) { Fixture().Run(state, "ReadWrite", "boundHolder"); }
void BM_VectorMemberReadWrite_ByHand(benchmark::State& state) { Fixture().Run(state, "ReadWrite", "rawHolder"); }
void BM_VectorFieldReadWrite_Bound(benchmark::State& state) { Fixture().Run(state, "Field", "boundHolder"); }
void BM_VectorFieldReadWrite_ByHand(benchmark::State& state) { Fixture().Run(state, "Field", "rawHolder"); }

}  // namespace

BENCHMARK(BM_EmptyMemberCall_Bound);
BENCHMARK(BM_EmptyMemberCall_ByHand);
BENCHMARK(BM_VectorMemberReadWrite_Bound);
BENCHMARK(BM_VectorMemberReadWrite_ByHand);
BENCHMARK(BM_VectorFieldReadWrite_Bound);
BENCHMARK(BM_VectorFieldReadWrite_ByHand);
VORREL_BENCH_RATIO(BM_EmptyMemberCall_Bound, BM_EmptyMemberCall_ByHand);
VORREL_BENCH_RATIO(BM_VectorMemberReadWrite_Bound, BM_VectorMemberReadWrite_ByHand);
VORREL_BENCH_RATIO(BM_VectorFieldReadWrite_Bound, BM_VectorFieldReadWrite_ByHand);
