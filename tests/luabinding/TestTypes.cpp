/*
 * Gives Vec and Opaque their stream text and binds Vec, Leaf and Node to a Lua state under the
 * names scripts use.
 */
#include "TestTypes.h"

#include <cmath>

namespace ScriptTest {

float Vec::Length() const { return std::sqrt(x * x + y * y); }

std::ostream& operator<<(std::ostream& os, const Vec& v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Opaque& o) { return os << "Opaque(" << o.value << ")"; }

void RegisterTestTypes(VorrelEngine::Scripting::LuaState& lua) {
  // Vec has two operator- overloads, so a bare member pointer would be ambiguous: the casts pick
  // the binary one for __sub and the unary one for __unm.
  lua.NewUsertype<Vec>("Vec")
      .Constructors<Vec(), Vec(float, float), Vec(const Vec&)>()
      .Set("x", &Vec::x)
      .Set("y", &Vec::y)
      .Set("Length", &Vec::Length)
      .Set("Dot", &Vec::Dot)
      .Set("__add", &Vec::operator+)
      .Set("__sub", static_cast<Vec (Vec::*)(const Vec&) const>(&Vec::operator-))
      .Set("__unm", static_cast<Vec (Vec::*)() const>(&Vec::operator-))
      .Set("__mul", &Vec::operator*)
      .Set("__div", &Vec::operator/)
      .Set("__eq", &Vec::operator==);

  // Bases<Node> refers to a class whose own usertype follows below, so the binding has to cope
  // with a base registered after its derived class.
  lua.NewUsertype<Leaf>("Leaf").Bases<Node>().Constructors<Leaf()>().Set("LeafOnly", &Leaf::LeafOnly).Set(
      "leafValue", &Leaf::leafValue);

  lua.NewUsertype<Node>("Node")
      .Constructors<Node(), Node(const Node&)>()
      .Set("Nothing", &Node::Nothing)
      .Set("Hit", &Node::Hit)
      .Set("Position", &Node::Position)
      .Set("Self", &Node::Self)
      .Set("GetId", &Node::GetId)
      .Set("position", &Node::position)
      .Set("name", &Node::name)
      .Set("hits", &Node::hits);
}

}  // namespace ScriptTest
