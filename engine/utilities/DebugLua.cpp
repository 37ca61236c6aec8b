#include <cstdint>
#include <string>

#include "math/Vector2.h"
#include "scripting/LuaBindManager.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

void Debug::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  // No entry for Lua_Error: scripts that want it pass the number 4.
  lua.NewEnum<DEBUG_TYPE>("msg", {{"System", System},
                                  {"System_Debug", System_Debug},
                                  {"System_Error", System_Error},
                                  {"Lua_Debug", Lua_Debug}});
  // Tried in order, so a whole number logs as an integer and 2.5 as a float. Integers are
  // taken at Lua's own width, so a large one is not cut down before it is printed.
  lua.NewUsertype<Debug>("Debug")
      .Constructors<Debug()>()
      .Set("Log", Scripting::Overloads(&Debug::Log<std::int64_t>, &Debug::Log<float>, &Debug::Log<std::string>,
                                       &Debug::Log<Vector2>));
}

}  // namespace VorrelEngine
