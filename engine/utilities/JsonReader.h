#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/error/error.h>

namespace VorrelEngine {

// Pull reader for JSON: every IterativeParseNext call reads exactly one token from the stream and
// raises one event on the handler (a RapidJSON-style SAX handler such as JsonTokenHandler).
// Separators are passed over silently. Once the root value has closed, a step at the end of the
// input raises nothing and succeeds; anything but white space after the root is a syntax error.
// The stream is a RapidJSON input stream (Peek/Take/Tell), usually a FileReadStream.
class JsonReader {
public:
  explicit JsonReader(std::size_t stackCapacity = 256);

  // Resets the parse state; call before the first step of every file.
  void IterativeParseInit();
  // Reads one token; false on a syntax error (the handler then keeps its previous token).
  template <typename InputStream, typename Handler>
  bool IterativeParseNext(InputStream& is, Handler& handler);
  // True once the root value has closed and only white space remained, or after an error.
  bool IterativeParseComplete() const;

  bool HasParseError() const { return error_ != rapidjson::kParseErrorNone; }
  rapidjson::ParseErrorCode GetParseErrorCode() const { return error_; }
  std::size_t GetErrorOffset() const { return errorOffset_; }

private:
  enum class State : std::uint8_t {
    Start,             // nothing read yet
    ValueExpected,     // after ':' or ',' in an array, or at an array's start
    MemberExpected,    // after '{': a key or '}'
    KeyExpected,       // after ',' in an object: a key only
    AfterKey,          // a key was read: ':' then a value
    AfterValue,        // a value was read inside a container: ',' or the closer
    Finished,          // the root value has closed
    Error,
  };
  struct Frame {
    bool isObject;
    unsigned count;
  };

  template <typename InputStream>
  static void SkipWhitespace(InputStream& is);
  template <typename InputStream>
  bool Fail(rapidjson::ParseErrorCode code, InputStream& is);
  template <typename InputStream, typename Handler>
  bool ParseValue(InputStream& is, Handler& handler);
  template <typename InputStream, typename Handler>
  bool ParseString(InputStream& is, Handler& handler, bool isKey);
  template <typename InputStream, typename Handler>
  bool ParseNumber(InputStream& is, Handler& handler);
  template <typename InputStream, typename Handler>
  bool ParseLiteral(InputStream& is, Handler& handler);
  template <typename InputStream>
  bool ParseHex4(InputStream& is, unsigned& codepoint);
  bool ValueDone();

  std::vector<Frame> stack_;
  std::string scratch_;
  State state_ = State::Start;
  rapidjson::ParseErrorCode error_ = rapidjson::kParseErrorNone;
  std::size_t errorOffset_ = 0;
};

}  // namespace VorrelEngine

#include "utilities/JsonReaderImpl.h"
