/*
 * Opens a JSON file and feeds it to the pull reader one token at a time. Check IsOpen before
 * GetStream, which dereferences a stream created only on success.
 */
#include "utilities/JsonFileReader.h"

namespace VorrelEngine {

JsonFileReader::JsonFileReader(const std::filesystem::path& path) : reader_(Json::ReaderStackCapacity) {
  file_ = std::fopen(path.c_str(), "r");
  if (file_ == nullptr) {
    return;
  }
  // The buffer comes first because the stream fills it during its own construction.
  buffer_ = std::make_unique<char[]>(Json::FileBufferSize);
  stream_ = std::make_unique<Json::ReadStream>(file_, buffer_.get(), Json::FileBufferSize);
  reader_.IterativeParseInit();
}

JsonFileReader::~JsonFileReader() { Close(); }

bool JsonFileReader::Step() {
  if (!stream_) {
    return false;
  }
  return Json::Step(reader_, *stream_, handler_);
}

bool JsonFileReader::IsComplete() const { return reader_.IterativeParseComplete(); }

void JsonFileReader::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace VorrelEngine
