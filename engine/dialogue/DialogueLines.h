#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dialogue/MultiLineString.h"
#include "utilities/Json.h"

namespace VorrelEngine {

class AudioClip;
class JsonTokenHandler;

// One line of a dialogue: who speaks, what, the portrait to show and an optional voice clip.
// A plain value: copies share the clip.
struct DialogueLines {
  std::string name;
  MultiLineString line;
  std::int32_t index = 0;
  std::shared_ptr<AudioClip> voiceLine;

  // The voice clip's length in seconds; 0 without a clip.
  float GetAudioLength() const;

  // "Name", "Lines", "Index" (then "Voice Line": the clip's asset name, "" without one), in
  // that order, into the line's object the caller has opened.
  void Serialize(Json::Writer& writer) const;
  // One key of a line's object; false for a key that is not one of the four, or an "Index"
  // that is not a number. A "Voice Line" naming no loaded clip leaves the line without one.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
};

}  // namespace VorrelEngine
