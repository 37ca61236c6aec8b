#pragma once
#include <cstdint>
#include <string>

#include "object/HideFlags.h"
#include "utilities/Json.h"

namespace VorrelEngine {

class JsonTokenHandler;

// Root of game objects and components: a name, a process-wide id, two enable flags, a shown
// order and the hide flags. Ids come from one counter that is never reset and never stored, so
// every load or copy gives new ids; copies are built through the constructor for that reason.
class Object {
public:
  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const char* GetTypeName() const = 0;
  // Writes "Name", "Enabled", "Inherit Enabled", "Shown Order" and "Hide Flags" into the JSON
  // object the caller has opened.
  virtual void Serialize(Json::Writer& writer);
  // Reads one key; false (consuming nothing) when the token is not a key. A key no class takes
  // is logged and its value's first token passed over.
  virtual bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
  virtual void SetHideFlags(const HideFlags& flags);
  virtual bool IsEnabled() const;
  virtual void SetEnabled(bool value);

  std::string GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  HideFlags GetHideFlags() const { return hideFlags; }
  std::uint64_t GetObjectID() const { return id; }
  std::uint64_t GetShownOrder() const { return shownOrder; }
  void SetShownOrder(std::uint64_t value) { shownOrder = value; }
  bool GetInheritEnabled() const { return inheritEnabled; }
  void SetInheritEnabled(bool value) { inheritEnabled = value; }

  bool Compare(const Object& other) const { return id == other.id; }
  bool operator==(const Object& other) const { return this == &other || id == other.id; }
  bool operator!=(const Object& other) const { return !(*this == other); }
  explicit operator bool() const { return IsEnabled(); }

protected:
  std::string name;
  std::uint64_t id;
  bool enabled = true;
  bool inheritEnabled = true;
  std::uint64_t shownOrder;
  HideFlags hideFlags = HideFlags(0);
};

}  // namespace VorrelEngine
