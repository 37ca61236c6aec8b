/*
 * Turns JSON tokens into typed values and writes values back out. Reads start with the handler on
 * a key, step to the value's token and work on the handler's text, so the reader, stream and
 * handler must move together through one parse. The strict reads first check the token's kind and
 * then convert with the StringTo functions, which clamp. The ReadAs reads ignore the kind; their
 * numeric forms go through ReadDirect and the TextTo functions, which report failure instead.
 */
#include "utilities/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "math/Vector2.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine::Json {

bool Step(Reader& reader, ReadStream& stream, JsonTokenHandler& handler) {
  return reader.IterativeParseNext(stream, handler);
}

// Counts openers and closers until the depth is back at 0. A scalar never raises it, so the call
// returns without a step; for {"a":[1]} the depth goes 1, 2, 1, 0 and the handler stops on the
// last EndObject.
bool SkipValue(Reader& reader, ReadStream& stream, JsonTokenHandler& handler) {
  int depth = 0;
  for (;;) {
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) {
      ++depth;
    } else if (handler.IsType("EndObject") || handler.IsType("EndArray")) {
      --depth;
    }
    if (depth <= 0) return true;
    if (!Step(reader, stream, handler)) return false;
  }
}

// The step's own result is not needed: when it fails the handler is still on the key, so the kind
// check refuses it. ReadInt and ReadFloat rely on the same thing.
bool ReadBool(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, bool& result) {
  Step(reader, stream, handler);
  if (!handler.IsType("Bool")) {
    return false;
  }
  result = StringToBool(handler.text);
  return true;
}

bool ReadInt(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, int& result) {
  Step(reader, stream, handler);
  if (!handler.IsType("Int") && !handler.IsType("Uint")) {
    return false;
  }
  result = StringToInt(handler.text);
  return true;
}

// A whole number such as 1 is refused, since only a form like 1.0 has the Double kind. WriteFloat
// produces that form.
bool ReadFloat(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, float& result) {
  Step(reader, stream, handler);
  if (!handler.IsType("Double")) {
    return false;
  }
  result = StringToFloat(handler.text);
  return true;
}

// Collects the components in a copy, so a failure part way leaves result untouched. The closing
// flag says whether an EndArray may come next: true after '[' or '}', false after '{'. For
// [{"x":1.0,"y":2.0}] both depths rise to 1 and fall to 0, and the final EndArray stores (1, 2).
// An empty array also succeeds and keeps the old value.
bool ReadVector2(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, Vector2& result) {
  int arrayDepth = 0;
  int objectDepth = 0;
  bool closing = false;
  bool haveX = false;
  bool haveY = false;
  Vector2 working = result;
  for (;;) {
    if (!Step(reader, stream, handler)) {
      return false;
    }
    if (handler.IsType("StartArray")) {
      ++arrayDepth;
      closing = true;
    } else if (handler.IsType("EndArray")) {
      if (!closing) {
        return false;
      }
      --arrayDepth;
      closing = false;
      if (arrayDepth == 0 && objectDepth == 0) {
        result = working;
        return true;
      }
      return false;
    } else if (handler.IsType("StartObject")) {
      ++objectDepth;
      closing = false;
    } else if (handler.IsType("EndObject")) {
      if (closing) {
        return false;
      }
      --objectDepth;
      closing = true;
    } else if (handler.IsType("Key")) {
      // A flag is set only by a successful read, so a second "x" after a good one fails the whole
      // vector, as does a key other than these two.
      if (handler.text == "x" && !haveX) {
        haveX = ReadFloat(reader, stream, handler, working.x);
      } else if (handler.text == "y" && !haveY) {
        haveY = ReadFloat(reader, stream, handler, working.y);
      } else {
        return false;
      }
    } else {
      return false;
    }
  }
}

// The three behave as a formatted stream extraction does ("true"/"false" for bools; an int out
// of range stores the nearest end; a float out of range the largest float), without building a
// stream for every value read.
bool StringToBool(const std::string& text) { return text == "true"; }

// Clamps to the int range: "3000000000" gives 2147483647. Text without a leading number gives 0.
int StringToInt(const std::string& text) {
  errno = 0;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  if (value < std::numeric_limits<int>::min()) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

// strtof returns infinity on overflow, so "1e39" becomes the largest float and "-1e39" its
// negative.
float StringToFloat(const std::string& text) {
  float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) {
    return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  }
  return value;
}

bool TextToBool(const std::string& text) { return text == "true"; }

bool TextToInt(const std::string& text, int& result) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(begin, &end, 10);
  // The ERANGE test matters where long is as narrow as int: strtol then returns the limit itself,
  // which would pass the range comparisons.
  if (end == begin || errno == ERANGE || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    return false;
  }
  result = static_cast<int>(value);
  return true;
}

bool TextToUint64(const std::string& text, std::uint64_t& result) {
  const char* begin = text.c_str();
  const char* digits = begin;
  // Passes over the same white space that strtoull skips, to find the sign. strtoull accepts a
  // minus and wraps the value, so "-1" would come back as 18446744073709551615 with no error.
  while (*digits == ' ' || (*digits >= '\t' && *digits <= '\r')) {
    ++digits;
  }
  bool negative = *digits == '-';
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(begin, &end, 10);
  if (end == begin || errno == ERANGE) {
    return false;
  }
  // A negative number is out of an unsigned range; only -0 stands.
  if (negative && value != 0) {
    return false;
  }
  result = static_cast<std::uint64_t>(value);
  return true;
}

bool TextToFloat(const std::string& text, float& result) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(begin, &end);
  if (end == begin) {
    return false;
  }
  // Overflow fails; underflow reads as the tiny (or zero) value strtof gives.
  if (errno == ERANGE && std::isinf(value)) {
    return false;
  }
  result = value;
  return true;
}

namespace {

// Steps onto the value of the key the handler is on and converts its text; a text that does not
// convert fails the key with a log line rather than the whole load.
template <typename T, typename Convert>
bool ReadDirect(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, T& result, Convert convert) {
  // Copied before the step, which replaces the handler's text with the value's; the log line needs
  // both.
  std::string key = handler.text;
  Step(reader, stream, handler);
  if (!convert(handler.text, result)) {
    Debug::Log(System_Debug, "Deserialization Error: ", key, " has the unreadable value ", handler.text, ".");
    return false;
  }
  return true;
}

}  // namespace

bool ReadAsString(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, std::string& result) {
  Step(reader, stream, handler);
  result = handler.text;
  return true;
}

// Does not fail on odd text: whatever is not exactly "true", such as "1" or "True", reads as
// false.
bool ReadAsBool(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, bool& result) {
  Step(reader, stream, handler);
  result = TextToBool(handler.text);
  return true;
}

bool ReadAsInt(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, int& result) {
  return ReadDirect(reader, stream, handler, result, [](const std::string& t, int& r) { return TextToInt(t, r); });
}

bool ReadAsUint64(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, std::uint64_t& result) {
  return ReadDirect(reader, stream, handler, result,
                    [](const std::string& t, std::uint64_t& r) { return TextToUint64(t, r); });
}

bool ReadAsFloat(Reader& reader, ReadStream& stream, JsonTokenHandler& handler, float& result) {
  return ReadDirect(reader, stream, handler, result,
                    [](const std::string& t, float& r) { return TextToFloat(t, r); });
}

bool SkipUnknownKey(Reader& reader, ReadStream& stream, JsonTokenHandler& handler) {
  // Logged before the step, while the handler still holds the key's name.
  Debug::Log(System_Debug, "Deserialization Error: ", handler.text, " is skipped.");
  Step(reader, stream, handler);
  return true;
}

bool WriteFloat(Writer& writer, float value) {
  if (!std::isfinite(value)) {
    // The writer would emit nothing for NaN or infinity and leave the file unreadable.
    Debug::Log(System_Debug, "Serialization Error: ", value, " is written as 0.0.");
    return writer.Double(0.0);
  }
  return writer.Double(static_cast<double>(value));
}

// The length is passed explicitly, so a null character inside the text does not cut it short.
bool WriteString(Writer& writer, const std::string& value) {
  return writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

bool WriteKey(Writer& writer, const char* key) { return writer.Key(key); }

}  // namespace VorrelEngine::Json
