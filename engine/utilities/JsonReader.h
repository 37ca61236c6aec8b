#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/rapidjson.h>
#include <rapidjson/error/error.h>

namespace VorrelEngine {

// Pull reader for JSON with the event set of a RapidJSON SAX handler (such as JsonTokenHandler):
// every IterativeParseNext call reads exactly one token and raises one event, passing over the
// separators ',' and ':' silently. Numbers are sorted as RapidJSON sorts them (Int, Uint, Int64,
// Uint64, else Double). Once the root value has closed, anything but white space after it is a
// syntax error (reported by the step that closed the root), and a step at the end of the input
// raises nothing and succeeds. Errors are sticky until IterativeParseInit.
// The stream is a RapidJSON input stream (Peek/Take/Tell), usually a FileReadStream.
class JsonReader {
public:
  explicit JsonReader(std::size_t stackCapacity = 256);

  // Resets the parse state; call before the first step of every input.
  void IterativeParseInit();
  // Reads one token; false on a syntax error (the handler then keeps its previous token).
  template <typename InputStream, typename Handler>
  bool IterativeParseNext(InputStream& is, Handler& handler);
  // True once the root value has closed, or after an error.
  bool IterativeParseComplete() const;

  bool HasParseError() const { return error_ != rapidjson::kParseErrorNone; }
  rapidjson::ParseErrorCode GetParseErrorCode() const { return error_; }
  std::size_t GetErrorOffset() const { return errorOffset_; }

private:
  enum class State : std::uint8_t {
    Start,          // nothing read yet
    ArrayInitial,   // after '[': a value or ']'
    ArrayValue,     // after ',' in an array: a value
    ObjectInitial,  // after '{': a key or '}'
    ObjectKey,      // after ',' in an object: a key
    AfterKey,       // after a key: ':' and a value
    AfterValue,     // after a value inside a container: ',' or the closer
    Finished,       // the root value has closed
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
  template <typename InputStream, typename Handler>
  bool CloseContainer(InputStream& is, Handler& handler);
  template <typename InputStream>
  bool ParseHex4(InputStream& is, unsigned& codepoint);
  template <typename InputStream>
  bool ValueDone(InputStream& is);
  void AppendUtf8(unsigned codepoint);

  std::vector<Frame> stack_;
  std::string scratch_;
  State state_ = State::Start;
  rapidjson::ParseErrorCode error_ = rapidjson::kParseErrorNone;
  std::size_t errorOffset_ = 0;
};

}  // namespace VorrelEngine

#include "utilities/JsonReaderImpl.h"
