#pragma once
#include <cstdint>
#include <string>

namespace VorrelEngine {

// Keeps only the last JSON token: the name of its event and its text. Token kinds are told apart by
// comparing `type` as text with the event names: "Null", "Bool", "Int", "Uint", "Int64", "Uint64",
// "Double", "String", "Key", "StartObject", "EndObject", "StartArray", "EndArray".
// Every event reports success, so the handler never stops a parse.
class JsonTokenHandler {
public:
  using SizeType = unsigned;

  const char* type = nullptr;  // null until the first token
  std::string text;

  // True when the last token's event name equals `name` (whole, case-sensitive).
  bool IsType(const char* name) const;
  // True when the last token is a "Key" whose text equals `key` exactly.
  bool IsKey(const char* key) const;

  // The text of a "Double" token: printf "%f" of the value.
  static std::string FormatDouble(double value);

  bool Null();
  bool Bool(bool value);
  bool Int(int value);
  bool Uint(unsigned value);
  bool Int64(std::int64_t value);
  bool Uint64(std::uint64_t value);
  bool Double(double value);  // text is printf "%f" of the value
  bool RawNumber(const char* str, SizeType length, bool copy);  // only with numbers-as-strings parsing
  bool String(const char* str, SizeType length, bool copy);
  bool StartObject();
  bool Key(const char* str, SizeType length, bool copy);
  bool EndObject(SizeType memberCount);
  bool StartArray();
  bool EndArray(SizeType elementCount);
};

}  // namespace VorrelEngine
