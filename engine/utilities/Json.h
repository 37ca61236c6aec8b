#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/filereadstream.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>

#include "utilities/JsonReader.h"

namespace VorrelEngine {

struct Vector2;
class JsonTokenHandler;

// The reading and writing types every Serialize and Deserialize of the engine takes, and the
// typed reads and text conversions that the class readers share.
namespace Json {

using Reader = JsonReader;
using ReadStream = rapidjson::FileReadStream;
using WriteStream = rapidjson::FileWriteStream;
using Writer = rapidjson::PrettyWriter<WriteStream>;

constexpr std::size_t FileBufferSize = 65536;
constexpr std::size_t ReaderStackCapacity = 256;

// One token into the handler; false on a syntax error.
bool Step(Reader& reader, ReadStream& stream, JsonTokenHandler& handler);

// Typed reads: entered on the key, step once, and accept only their token kinds ("Bool"; "Int" or
// "Uint"; "Double"). On failure the result is left unchanged; the token is consumed either way.
bool ReadBool(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, bool& result);
bool ReadInt(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, int& result);
bool ReadFloat(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, float& result);
// Reads [ { "x": <double>, "y": <double> } ]; a missing or non-double component keeps its value.
bool ReadVector2(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, Vector2& result);

// Stream-extraction conversions behind the typed reads (an int out of range gives the nearest end).
bool StringToBool(const std::string& text);
int StringToInt(const std::string& text);
float StringToFloat(const std::string& text);

// Direct conversions of a token's text, whatever its kind. Bool: true exactly for "true".
// The numeric ones accept leading white space and a sign, stop at the first non-digit, and fail
// (returning false, result unchanged) on text with no leading number or a value out of range.
bool TextToBool(const std::string& text);
bool TextToInt(const std::string& text, int& result);
bool TextToUint64(const std::string& text, std::uint64_t& result);
bool TextToFloat(const std::string& text, float& result);

// Per-key direct reads: entered on the key, step once and convert the value's text. A conversion
// that fails logs "Deserialization Error: <key> has the unreadable value <text>." and returns
// false with the result unchanged, so the key's read fails instead of the whole load.
bool ReadAsString(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, std::string& result);
bool ReadAsBool(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, bool& result);
bool ReadAsInt(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, int& result);
bool ReadAsUint64(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, std::uint64_t& result);
bool ReadAsFloat(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, float& result);

// A key no class takes: logs "Deserialization Error: <key> is skipped." and steps once, over the
// value's first token only. Returns true.
bool SkipUnknownKey(Reader& reader, ReadStream& stream, JsonTokenHandler& handler);

// Entered on a value's first token: passes over the whole value, nested objects and arrays
// included, and leaves the handler on its last token. False on a syntax error or an early end.
bool SkipValue(Reader& reader, ReadStream& stream, JsonTokenHandler& handler);

// Floats travel as doubles: 1 is written 1.0, the float 0.1 as 0.10000000149011612.
// NaN and infinity have no JSON form: they are written as 0.0 (with a log line) so the file stays
// readable. Write every float through here rather than the writer's Double.
bool WriteFloat(Writer& writer, float value);
bool WriteString(Writer& writer, const std::string& value);
bool WriteKey(Writer& writer, const char* key);

}  // namespace Json
}  // namespace VorrelEngine
