/*
 * Writes the zone's settings as JSON fields and reads them back one key at a time. Serialize puts
 * the object's keys first; Deserialize tries the zone's own keys and leaves the others to Object.
 * The key strings in the two methods have to match, or a written value will not find its member
 * again.
 */
#include "game/WindZone.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;

void WindZone::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteField(writer, "Interval", interval);
  Json::WriteField(writer, "Lerp", lerp);
  Json::WriteField(writer, "Size", size);
  Json::WriteField(writer, "Direction", direction);
  Json::WriteField(writer, "Velocity", velocity);
  Json::WriteField(writer, "Strength", strength);
  Json::WriteField(writer, "Wind Duration", windDuration);
  Json::WriteField(writer, "Interval Duration", intervalDuration);
  Json::WriteField(writer, "Strength Multiplier", strengthMultiplier);
}

// Handles a single key per call, and the result is that of the value's reader.
bool WindZone::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  // Each entry binds a key to a reference, so the reader writes straight into the zone's member. A
  // new setting needs an entry in the table of its type and a matching line in Serialize.
  struct BoolKey { const char* key; bool& member; };
  for (const BoolKey& entry : {BoolKey{"Interval", interval}, BoolKey{"Lerp", lerp}}) {
    if (handler.IsKey(entry.key)) return Json::ReadAsBool(reader, stream, handler, entry.member);
  }
  struct VectorKey { const char* key; Vector2& member; };
  for (const VectorKey& entry :
       {VectorKey{"Size", size}, VectorKey{"Direction", direction}, VectorKey{"Velocity", velocity}}) {
    if (handler.IsKey(entry.key)) return entry.member.Deserialize(reader, stream, handler);
  }
  struct FloatKey { const char* key; float& member; };
  for (const FloatKey& entry : {FloatKey{"Strength", strength}, FloatKey{"Wind Duration", windDuration},
                                FloatKey{"Interval Duration", intervalDuration},
                                FloatKey{"Strength Multiplier", strengthMultiplier}}) {
    if (handler.IsKey(entry.key)) return Json::ReadAsFloat(reader, stream, handler, entry.member);
  }
  return Object::Deserialize(reader, stream, handler);
}
