#pragma once
// Small classes the binding tests register, standing in for engine classes.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#include "scripting/lua/LuaIdentity.h"
#include "scripting/lua/LuaState.h"

namespace ScriptTest {

struct Vec {
  float x = 0, y = 0;
  Vec() = default;
  Vec(float x_, float y_) : x(x_), y(y_) {}
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y}; }
  Vec operator-(const Vec& o) const { return {x - o.x, y - o.y}; }
  Vec operator-() const { return {-x, -y}; }
  Vec operator*(float s) const { return {x * s, y * s}; }
  Vec operator/(float s) const { return {x / s, y / s}; }
  bool operator==(const Vec& o) const { return x == o.x && y == o.y; }
  float Length() const;
  static float Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }
};
std::ostream& operator<<(std::ostream& os, const Vec& v);

// Root of a hierarchy whose script values compare by id.
class Root {
public:
  Root() : id_(next_++) {}
  Root(const Root&) : id_(next_++) {}
  virtual ~Root() = default;
  std::uint64_t GetId() const { return id_; }

private:
  std::uint64_t id_;
  static inline std::uint64_t next_ = 0;
};

class Node : public Root, public std::enable_shared_from_this<Node> {
public:
  Node() { ++alive; }
  Node(const Node& o) : Root(o), std::enable_shared_from_this<Node>(), position(o.position), name(o.name) { ++alive; }
  ~Node() override { --alive; }

  void Nothing() {}
  void Hit() { ++hits; }
  Vec& Position() { return position; }
  std::shared_ptr<Node> Self() { return shared_from_this(); }

  Vec position;
  std::string name = "node";
  int hits = 0;
  static inline int alive = 0;
};

// Puts the Node part at an offset, so pointer conversions must be right.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};

class Leaf : public Padding, public Node {
public:
  int LeafOnly() const { return leafValue; }
  int leafValue = 7;
};

// Has a text form but no usertype.
struct Opaque {
  int value = 0;
};
std::ostream& operator<<(std::ostream& os, const Opaque& o);

// Neither usertype nor text form.
struct Silent {
  int value = 0;
};

// Counts live instances, to show that unwinding ran every destructor.
struct Tracked {
  Tracked() { ++alive; }
  Tracked(const Tracked&) { ++alive; }
  ~Tracked() { --alive; }
  static inline int alive = 0;
};

// Registers Vec, and Leaf before its base Node.
void RegisterTestTypes(VorrelEngine::Scripting::LuaState& lua);

// Evaluates a Lua expression in the globals.
template <class T>
T Eval(VorrelEngine::Scripting::LuaState& lua, const std::string& expression) {
  lua.RunString("__result = " + expression);
  return lua.Get<T>("__result");
}

}  // namespace ScriptTest

namespace VorrelEngine::Scripting {
template <class T>
struct Identity<T, std::enable_if_t<std::is_base_of_v<ScriptTest::Root, T>>> {
  static constexpr bool enabled = true;
  static std::uint64_t Of(const T& object) { return object.GetId(); }
};
}  // namespace VorrelEngine::Scripting
