#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/MultiLineString.h"
#include "object/MetaObject.h"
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

// The inspector's line list changes with its length or a line's name; an edit of a line's text,
// portrait or clip alone is no change, so it is not copied to the other selected dialogues.
template <>
struct MetaObject::FieldChange<std::vector<DialogueLines>> {
  static bool Differs(const std::vector<DialogueLines>& before, const std::vector<DialogueLines>& after) {
    if (before.size() != after.size()) return true;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i].name != after[i].name) return true;
    }
    return false;
  }
};

}  // namespace VorrelEngine
