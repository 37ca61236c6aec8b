#include "utilities/JsonTokenHandler.h"

#include <cstdio>
#include <cstring>

namespace VorrelEngine {

bool JsonTokenHandler::IsType(const char* name) const {
  return type != nullptr && name != nullptr && std::strcmp(type, name) == 0;
}

bool JsonTokenHandler::IsKey(const char* key) const { return IsType("Key") && text == key; }

bool JsonTokenHandler::Null() {
  type = "Null";
  text.clear();
  return true;
}

bool JsonTokenHandler::Bool(bool value) {
  type = "Bool";
  text = value ? "true" : "false";
  return true;
}

bool JsonTokenHandler::Int(int value) {
  type = "Int";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Uint(unsigned value) {
  type = "Uint";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Int64(std::int64_t value) {
  type = "Int64";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Uint64(std::uint64_t value) {
  type = "Uint64";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Double(double value) {
  type = "Double";
  // "%f" never uses an exponent, so the largest doubles print about 310 characters.
  char small[64];
  int length = std::snprintf(small, sizeof small, "%f", value);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(length));
  } else if (length >= 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(&text[0], text.size(), "%f", value);
    text.resize(static_cast<std::size_t>(length));
  } else {
    text.clear();
  }
  return true;
}

bool JsonTokenHandler::RawNumber(const char* str, SizeType length, bool) {
  type = "Double";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::String(const char* str, SizeType length, bool) {
  type = "String";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::StartObject() {
  type = "StartObject";
  text.clear();
  return true;
}

bool JsonTokenHandler::Key(const char* str, SizeType length, bool) {
  type = "Key";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::EndObject(SizeType memberCount) {
  type = "EndObject";
  text = std::to_string(memberCount);
  return true;
}

bool JsonTokenHandler::StartArray() {
  type = "StartArray";
  text.clear();
  return true;
}

bool JsonTokenHandler::EndArray(SizeType elementCount) {
  type = "EndArray";
  text = std::to_string(elementCount);
  return true;
}

}  // namespace VorrelEngine
