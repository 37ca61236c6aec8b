/*
 * Writes and reads one dialogue line, key by key. The voice clip is saved as its asset name and
 * looked up through the asset manager on load. The caller walks the line's object and hands over
 * one key per Deserialize call, so the keys may come in any order and an absent one leaves its
 * member as it was.
 */
#include "dialogue/DialogueLines.h"

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

float DialogueLines::GetAudioLength() const { return voiceLine ? voiceLine->GetLength() : 0.0f; }

void DialogueLines::Serialize(Json::Writer& writer) const {
  Json::WriteField(writer, "Name", name);
  Json::WriteField(writer, "Lines", line.text);
  Json::WriteField(writer, "Index", static_cast<int>(index));
  Json::WriteField(writer, "Voice Line", voiceLine ? voiceLine->name : std::string());
}

bool DialogueLines::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Name")) return Json::ReadAsString(reader, stream, handler, name);
  if (handler.IsKey("Lines")) return Json::ReadAsString(reader, stream, handler, line.text);
  if (handler.IsKey("Index")) {
    // Read into a local first, so a failed read keeps the old index.
    int read = 0;
    if (!Json::ReadAsInt(reader, stream, handler, read)) return false;
    index = read;
    return true;
  }
  if (handler.IsKey("Voice Line")) {
    std::string clipName;
    if (!Json::ReadAsString(reader, stream, handler, clipName)) return false;
    voiceLine = AssetManager::GetAssetManager()->GetAudioClip(clipName);
    return true;
  }
  return false;
}

}  // namespace VorrelEngine
