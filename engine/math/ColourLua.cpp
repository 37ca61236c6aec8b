/*
 * Exposes Colour to Lua with its channels, exact equality, channel-wise multiplication and three
 * constructors. Lua's tostring goes through the C++ stream operator, so both give the same text.
 * The bind manager must already hold its state when this runs.
 */
#include <sstream>
#include <string>

#include "math/Colour.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

void Colour::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Colour>("Colour")
      .Set("r", &Colour::r)
      .Set("g", &Colour::g)
      .Set("b", &Colour::b)
      .Set("a", &Colour::a)
      .Set("__eq", &Colour::operator==)
      .Set("__mul", &Colour::operator*)
      .Constructors<Colour(), Colour(float, float, float, float), Colour(const Colour&)>()
      .Set("__tostring", [](const Colour& c) {
        std::ostringstream text;
        text << c;
        return text.str();
      });
}

}  // namespace VorrelEngine
