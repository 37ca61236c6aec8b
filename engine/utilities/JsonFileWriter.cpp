/*
 * Opens a file for pretty-printed JSON and closes it once, by Close or the destructor. GetWriter
 * needs a successful open and no earlier Close.
 */
#include "utilities/JsonFileWriter.h"

namespace VorrelEngine {

JsonFileWriter::JsonFileWriter(const std::filesystem::path& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    return;
  }
  buffer_ = std::make_unique<char[]>(Json::FileBufferSize);
  stream_ = std::make_unique<Json::WriteStream>(file_, buffer_.get(), Json::FileBufferSize);
  writer_ = std::make_unique<Json::Writer>(*stream_);
  writer_->SetIndent(' ', 4);
}

JsonFileWriter::~JsonFileWriter() { Close(); }

void JsonFileWriter::Close() {
  if (file_ == nullptr) {
    return;
  }
  // Flushing must precede fclose, and the writer goes before the stream it refers to.
  stream_->Flush();
  writer_.reset();
  stream_.reset();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace VorrelEngine
