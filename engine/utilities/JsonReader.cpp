#include "utilities/JsonReader.h"

namespace VorrelEngine {

JsonReader::JsonReader(std::size_t stackCapacity) { stack_.reserve(stackCapacity / sizeof(Frame)); }

void JsonReader::IterativeParseInit() {
  stack_.clear();
  state_ = State::Start;
  error_ = rapidjson::kParseErrorNone;
  errorOffset_ = 0;
}

bool JsonReader::IterativeParseComplete() const {
  return state_ == State::Finished || state_ == State::Error;
}

}  // namespace VorrelEngine
