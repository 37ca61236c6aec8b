/*
 * Holds the parts of the pull reader that do not depend on the stream or handler type: setup,
 * reset, the completion test and UTF-8 encoding into the scratch text.
 */
#include "utilities/JsonReader.h"

namespace VorrelEngine {

// The capacity is in bytes: with 8-byte frames, 256 reserves 33. Deeper nesting still works, as
// the vector grows.
JsonReader::JsonReader(std::size_t stackCapacity) {
  stack_.reserve(stackCapacity / sizeof(Frame) + 1);
}

void JsonReader::IterativeParseInit() {
  stack_.clear();
  state_ = State::Start;
  error_ = rapidjson::kParseErrorNone;
  errorOffset_ = 0;
}

// An error counts as complete too, so use HasParseError to tell the two apart.
bool JsonReader::IterativeParseComplete() const {
  return state_ == State::Finished || state_ == State::Error;
}

// Appends one to four bytes; 0x20AC, for example, becomes E2 82 AC.
void JsonReader::AppendUtf8(unsigned codepoint) {
  if (codepoint <= 0x7F) {
    scratch_.push_back(static_cast<char>(codepoint));
  } else if (codepoint <= 0x7FF) {
    scratch_.push_back(static_cast<char>(0xC0 | ((codepoint >> 6) & 0xFF)));
    scratch_.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  } else if (codepoint <= 0xFFFF) {
    scratch_.push_back(static_cast<char>(0xE0 | ((codepoint >> 12) & 0xFF)));
    scratch_.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
    scratch_.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  } else {
    scratch_.push_back(static_cast<char>(0xF0 | ((codepoint >> 18) & 0xFF)));
    scratch_.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
    scratch_.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
    scratch_.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  }
}

}  // namespace VorrelEngine
