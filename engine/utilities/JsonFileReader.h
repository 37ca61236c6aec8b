#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>

#include "utilities/Json.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// Owns what one read of a JSON file needs for its length: the file, the 64 KiB stream buffer,
// the pull reader (reset before the first step) and the token handler.
class JsonFileReader {
public:
  explicit JsonFileReader(const std::filesystem::path& path);
  ~JsonFileReader();
  JsonFileReader(const JsonFileReader&) = delete;
  JsonFileReader& operator=(const JsonFileReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // One token; false when the file is not open or on a syntax error.
  bool Step();
  // The root value has closed and only white space followed (or a syntax error ended the read).
  bool IsComplete() const;
  void Close();

  Json::Reader& GetReader() { return reader_; }
  Json::ReadStream& GetStream() { return *stream_; }
  JsonTokenHandler& GetHandler() { return handler_; }

private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<Json::ReadStream> stream_;
  Json::Reader reader_;
  JsonTokenHandler handler_;
};

}  // namespace VorrelEngine
