#include "dialogue/Dialogue.h"

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

Dialogue::Dialogue() : Component(TypeName) {}

Dialogue::~Dialogue() = default;

void Dialogue::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Dialogue lines");
  writer.StartArray();
  for (const DialogueLines& line : lines) {
    writer.StartObject();
    line.Serialize(writer);
    writer.EndObject();
  }
  writer.EndArray();
}

bool Dialogue::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (!handler.IsKey("Dialogue lines")) return Object::Deserialize(reader, stream, handler);
  if (!Json::Step(reader, stream, handler)) return false;
  // Any other value is taken and ignored, nested values included, so that none of its inner
  // keys is read as the component's own.
  if (!handler.IsType("StartArray")) return Json::SkipValue(reader, stream, handler);
  return ReadLines(reader, stream, handler);
}

// Entered on the array's opening token; leaves the handler on its closing one.
bool Dialogue::ReadLines(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  while (Json::Step(reader, stream, handler)) {
    if (handler.IsType("EndArray")) return true;
    if (!handler.IsType("StartObject")) {
      // An element that is no line is passed over, a nested array as a whole: its closing
      // token must not end the list.
      if (!Json::SkipValue(reader, stream, handler)) return false;
      continue;
    }
    DialogueLines line;
    for (;;) {
      if (!Json::Step(reader, stream, handler)) return false;
      if (handler.IsType("EndObject")) break;
      if (!line.Deserialize(reader, stream, handler)) return false;
    }
    lines.push_back(std::move(line));
  }
  return false;
}

std::shared_ptr<Component> Dialogue::Create(std::shared_ptr<GameObject>) { return std::make_shared<Dialogue>(); }

std::shared_ptr<Component> Dialogue::Clone() {
  auto copy = std::make_shared<Dialogue>();
  copy->lines = lines;
  return copy;
}

}  // namespace VorrelEngine
