#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VorrelEngine {

class LuaBindManager;

// A named small number identifying a kind of game object. Deep-copied value; two tags are equal
// when their values are equal, whatever their names.
class Tag {
public:
  Tag();  // name "", value 0
  // A copy of the first registered tag with exactly this name, else the "Invalid" tag (value 0).
  explicit Tag(const char* name);
  Tag(const std::string& name, std::uint64_t value);
  Tag(const Tag& other);
  Tag& operator=(const Tag& other);
  ~Tag();

  std::string GetName() const;
  // Renames this copy only; the value and the registered tags are unchanged.
  void SetName(const char* name);
  std::uint64_t GetValue() const;
  bool operator==(const Tag& other) const;
  bool operator!=(const Tag& other) const { return !(*this == other); }

  // Built-in tags in registration order, "Untagged" (0) to "Boss2" (19); no tag has the value 11.
  static const std::vector<Tag>& BuiltInTags();
  static const Tag& Untagged();
  // The result of every look-up that finds nothing: "Invalid", value 0 (never registered).
  static const Tag& Invalid();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
