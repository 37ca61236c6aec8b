/*
 * Gives each object its id and stores and reads the fields shared by all objects. Serialize writes
 * into a JSON object that is already open, and Deserialize handles one key per call, so derived
 * classes can take their own keys first and pass the rest here.
 */
#include "object/Object.h"

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {
std::uint64_t nextObjectId = 0;
}

// The shown order starts out equal to the id, so newer objects get higher numbers; id is declared
// before shownOrder and is therefore already set when it is read.
Object::Object(std::string objectName)
    : name(std::move(objectName)), id(nextObjectId++), shownOrder(id) {}

Object::~Object() = default;

void Object::Serialize(Json::Writer& writer) {
  writer.Key("Name");
  writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
  writer.Key("Enabled");
  writer.Bool(enabled);
  writer.Key("Inherit Enabled");
  writer.Bool(inheritEnabled);
  writer.Key("Shown Order");
  writer.Uint64(shownOrder);
  writer.Key("Hide Flags");
  writer.Int(hideFlags);
}

bool Object::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Name")) {
    Json::Step(reader, stream, handler);
    name = handler.text;
  } else if (handler.IsKey("Enabled")) {
    Json::Step(reader, stream, handler);
    // Uses the virtual setter, so a derived class's override runs during a load as well.
    SetEnabled(Json::TextToBool(handler.text));
  } else if (handler.IsKey("Inherit Enabled")) {
    Json::Step(reader, stream, handler);
    inheritEnabled = Json::TextToBool(handler.text);
  } else if (handler.IsKey("Shown Order")) {
    return Json::ReadAsUint64(reader, stream, handler, shownOrder);
  } else if (handler.IsKey("Hide Flags")) {
    int flags = 0;
    if (!Json::ReadAsInt(reader, stream, handler, flags)) return false;
    SetHideFlags(HideFlags(flags));
  } else {
    // An unknown key does not fail the read by itself.
    return Json::SkipUnknownKey(reader, stream, handler);
  }
  return true;
}

void Object::SetHideFlags(const HideFlags& flags) { hideFlags = flags; }

bool Object::IsEnabled() const { return enabled && inheritEnabled; }

void Object::SetEnabled(bool value) { enabled = value; }

}  // namespace VorrelEngine
