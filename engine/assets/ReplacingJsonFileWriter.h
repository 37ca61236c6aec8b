#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "utilities/Json.h"

namespace VorrelEngine {

// A pretty JSON writer (four-space indent, 64 KiB buffer) over a temporary file beside the
// target. Only Commit, after the whole write went through, puts it in the target's place, so a
// failed write never truncates a good file. An uncommitted temporary file is removed.
class ReplacingJsonFileWriter {
public:
  explicit ReplacingJsonFileWriter(std::string targetPath);
  ~ReplacingJsonFileWriter();
  ReplacingJsonFileWriter(const ReplacingJsonFileWriter&) = delete;
  ReplacingJsonFileWriter& operator=(const ReplacingJsonFileWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  Json::Writer& GetWriter() { return *writer_; }
  // Flushes, syncs and closes the temporary file, then renames it over the target. False when
  // any step failed; the target is then as it was and the temporary file is gone.
  bool Commit();
  // Drops the temporary file, leaving the target as it was.
  void Abandon();

private:
  bool CloseFile();

  std::string targetPath_;
  std::string temporaryPath_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<Json::WriteStream> stream_;
  std::unique_ptr<Json::Writer> writer_;
};

}  // namespace VorrelEngine
