/*
 * Writes a key and then its value in the form that suits the value's type, returning only the
 * value write's result.
 */
#include "utilities/JsonFields.h"

namespace VorrelEngine {
namespace Json {

bool WriteField(Writer& writer, const char* key, bool value) {
  WriteKey(writer, key);
  return writer.Bool(value);
}

bool WriteField(Writer& writer, const char* key, int value) {
  WriteKey(writer, key);
  return writer.Int(value);
}

bool WriteField(Writer& writer, const char* key, unsigned value) {
  WriteKey(writer, key);
  return writer.Uint(value);
}

bool WriteField(Writer& writer, const char* key, std::uint64_t value) {
  WriteKey(writer, key);
  return writer.Uint64(value);
}

// Goes through WriteFloat so that 1 is written as 1.0, which ReadFloat can accept.
bool WriteField(Writer& writer, const char* key, float value) {
  WriteKey(writer, key);
  return WriteFloat(writer, value);
}

bool WriteField(Writer& writer, const char* key, const std::string& value) {
  WriteKey(writer, key);
  return WriteString(writer, value);
}

// The value must not be null, since a std::string is built from it.
bool WriteField(Writer& writer, const char* key, const char* value) {
  return WriteField(writer, key, std::string(value));
}

}  // namespace Json
}  // namespace VorrelEngine
