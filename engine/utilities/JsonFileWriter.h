#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>

#include "utilities/Json.h"

namespace VorrelEngine {

// Owns a pretty writer (four-space indent) over a 64 KiB buffered file write stream. The writer
// flushes when the root value closes; Close flushes again and closes the file.
class JsonFileWriter {
public:
  explicit JsonFileWriter(const std::filesystem::path& path);
  ~JsonFileWriter();
  JsonFileWriter(const JsonFileWriter&) = delete;
  JsonFileWriter& operator=(const JsonFileWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  Json::Writer& GetWriter() { return *writer_; }
  void Close();

private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<Json::WriteStream> stream_;
  std::unique_ptr<Json::Writer> writer_;
};

}  // namespace VorrelEngine
