/*
 * Exposes Vector2 to Lua, with its constructors, its two fields, arithmetic metamethods and helper
 * functions. The C++ functions are bound directly, so scripts get the same rules, such as division
 * by zero leaving the vector unchanged.
 */
#include <sstream>
#include <string>

#include "math/Vector2.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

void Vector2::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  using Scripting::Overloads;
  // Both bind and the state it returns are dereferenced at once, so the state must exist before
  // registration.
  Scripting::LuaState& lua = *bind->GetState();
  // The casts pick one overload each, since the operators and Cross have several; Cross keeps both
  // of its forms under one name.
  lua.NewUsertype<Vector2>("Vector2")
      .Constructors<Vector2(), Vector2(float, float), Vector2(const Vector2&)>()
      .Set("x", &Vector2::x)
      .Set("y", &Vector2::y)
      .Set("__add", static_cast<Vector2 (*)(const Vector2&, const Vector2&)>(&VorrelEngine::operator+))
      .Set("__sub", static_cast<Vector2 (*)(const Vector2&, const Vector2&)>(&VorrelEngine::operator-))
      .Set("__unm", static_cast<Vector2 (Vector2::*)() const>(&Vector2::operator-))
      .Set("__eq", &Vector2::operator==)
      .Set("__mul", &Vector2::operator*)
      .Set("__div", &Vector2::operator/)
      .Set("Cross", Overloads(static_cast<float (*)(Vector2, Vector2)>(&Vector2::Cross),
                              static_cast<Vector2 (*)(float, Vector2)>(&Vector2::Cross)))
      .Set("Dot", &Vector2::Dot)
      .Set("Distance", &Vector2::Distance)
      .Set("SqDistance", &Vector2::SqDistance)
      .Set("Lerp", &Vector2::Lerp)
      .Set("Magnitude", &Vector2::Magnitude)
      .Set("Perpendicular", &Vector2::Perpendicular)
      .Set("GetNormalized", &Vector2::GetNormalized)
      .Set("__tostring", [](const Vector2& v) {
        // A fresh stream has default float notation, so (1, 2.5) prints as "(1, 2.5)".
        std::ostringstream text;
        text << v;
        return text.str();
      });
}

}  // namespace VorrelEngine
