#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"
#include "utilities/Json.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonTokenHandler.h"

namespace TestSupport {

// A JSON text placed in a temporary file and opened for reading token by token.
class JsonInput {
public:
  explicit JsonInput(const std::string& text);

  bool Step() { return file_->Step(); }
  // Steps until the handler is on the first key named `key`; false when the text ends first.
  bool StepToKey(const std::string& key);

  VorrelEngine::Json::Reader& Reader() { return file_->GetReader(); }
  VorrelEngine::Json::ReadStream& Stream() { return file_->GetStream(); }
  VorrelEngine::JsonTokenHandler& Handler() { return file_->GetHandler(); }
  VorrelEngine::JsonFileReader& File() { return *file_; }

private:
  TempDir dir_;
  std::unique_ptr<VorrelEngine::JsonFileReader> file_;
};

using Token = std::pair<std::string, std::string>;  // event name, text

// Every token of a text, stopping after the first failed step (recorded as {"error", ""}) or when
// the root has closed.
std::vector<Token> PullTokens(const std::string& text);

// Runs `write` on a pretty writer over a temporary file and returns what reached the file.
std::string WriteJson(const std::function<void(VorrelEngine::Json::Writer&)>& write);

}  // namespace TestSupport
