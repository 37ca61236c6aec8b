#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "utilities/Json.h"

namespace VorrelEngine {
namespace Json {

// A key and its value, in one call. The overloads pick the writer's form by the value's type:
// bool, int, unsigned, 64-bit unsigned, float (through WriteFloat), text (through WriteString),
// and any value that writes itself (Vector2, Colour: their Serialize). Cast an enumeration to
// int. Each returns what writing the value returned.
bool WriteField(Writer& writer, const char* key, bool value);
bool WriteField(Writer& writer, const char* key, int value);
bool WriteField(Writer& writer, const char* key, unsigned value);
bool WriteField(Writer& writer, const char* key, std::uint64_t value);
bool WriteField(Writer& writer, const char* key, float value);
bool WriteField(Writer& writer, const char* key, const std::string& value);
// Without it a literal would be written as a bool.
bool WriteField(Writer& writer, const char* key, const char* value);

template <typename T>
auto WriteField(Writer& writer, const char* key, const T& value) -> decltype(value.Serialize(writer)) {
  WriteKey(writer, key);
  return value.Serialize(writer);
}

}  // namespace Json
}  // namespace VorrelEngine
