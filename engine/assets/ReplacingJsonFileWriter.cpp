/*
 * Writes JSON to the target path plus ".tmp" and renames that file over the target on Commit. A
 * non-null file_ means the file is still open, and a non-empty temporaryPath_ means there is a
 * file left to remove; Abandon acts on these two, so it may run again from the destructor.
 */
#include "assets/ReplacingJsonFileWriter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace VorrelEngine {

ReplacingJsonFileWriter::ReplacingJsonFileWriter(std::string targetPath)
    : targetPath_(std::move(targetPath)), temporaryPath_(targetPath_ + ".tmp") {
  file_ = std::fopen(temporaryPath_.c_str(), "wb");
  if (file_ == nullptr) {
    temporaryPath_.clear();  // not ours to remove
    return;
  }
  buffer_ = std::make_unique<char[]>(Json::FileBufferSize);
  stream_ = std::make_unique<Json::WriteStream>(file_, buffer_.get(), Json::FileBufferSize);
  writer_ = std::make_unique<Json::Writer>(*stream_);
  writer_->SetIndent(' ', 4);
}

ReplacingJsonFileWriter::~ReplacingJsonFileWriter() { Abandon(); }

bool ReplacingJsonFileWriter::CloseFile() {
  if (file_ == nullptr) {
    return false;
  }
  stream_->Flush();
  bool ok = std::ferror(file_) == 0 && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  writer_.reset();
  stream_.reset();
  // fclose stands first so that it runs even when an earlier step failed.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

bool ReplacingJsonFileWriter::Commit() {
  if (!CloseFile()) {
    Abandon();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporaryPath_, targetPath_, ec);
  if (ec) {
    Abandon();
    return false;
  }
  // The temporary name no longer exists; clearing it leaves the destructor nothing to remove.
  temporaryPath_.clear();
  return true;
}

void ReplacingJsonFileWriter::Abandon() {
  if (file_ != nullptr) {
    CloseFile();
  }
  if (!temporaryPath_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temporaryPath_, ec);
    temporaryPath_.clear();
  }
}

}  // namespace VorrelEngine
