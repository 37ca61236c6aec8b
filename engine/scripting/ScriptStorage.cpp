#include "assets/AssetManager.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

bool StartsNested(const JsonTokenHandler& handler) {
  return handler.IsType("StartObject") || handler.IsType("StartArray");
}

}  // namespace

void Script::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Update Enabled");
  writer.Bool(updateEnabled);
  Json::WriteKey(writer, "Lua Scripts");
  writer.StartArray();
  for (const auto& entry : luaScripts) {
    writer.StartObject();
    Json::WriteKey(writer, "Name");
    Json::WriteString(writer, entry.first);
    writer.EndObject();
  }
  writer.EndArray();
}

bool Script::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (handler.IsKey("Update Enabled")) {
    if (!Json::Step(reader, stream, handler)) return false;
    SetEnabledUpdate(Json::TextToBool(handler.text));
    return true;
  }
  if (handler.IsKey("Lua Scripts")) return ReadLuaScripts(reader, stream, handler);
  return Object::Deserialize(reader, stream, handler);
}

// Leaves the handler on the array's "EndArray". A name no script asset has is passed over
// without a word; a name already present keeps its first entry.
bool Script::ReadLuaScripts(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return false;
  for (;;) {
    if (!Json::Step(reader, stream, handler)) return false;
    if (handler.IsType("EndArray")) return true;
    if (!handler.IsType("StartObject")) return false;
    for (;;) {
      if (!Json::Step(reader, stream, handler)) return false;
      if (handler.IsType("EndObject")) break;
      const bool isName = handler.IsKey("Name");
      if (!Json::Step(reader, stream, handler)) return false;
      // A nested value is passed over whole, so the keys after it are read in step.
      if (StartsNested(handler)) {
        if (!Json::SkipValue(reader, stream, handler)) return false;
        continue;
      }
      if (!isName) continue;
      if (std::shared_ptr<LuaScript> script = AssetManager::GetAssetManager()->GetLuaScript(handler.text)) {
        luaScripts.emplace(handler.text, script);
        environments.emplace(handler.text, ScriptEnvironment{script, {}});
      }
    }
  }
}

}  // namespace VorrelEngine
