/*
 * Passes JSON through real temporary files to exercise the engine's reader and writer. Reading
 * goes one token per Step, and the handler then describes the token just read.
 */
#include "support/JsonTestSupport.h"

#include "utilities/JsonFileWriter.h"

namespace TestSupport {

JsonInput::JsonInput(const std::string& text) {
  auto path = dir_.Write("input.json", text);
  file_ = std::make_unique<VorrelEngine::JsonFileReader>(path);
}

bool JsonInput::StepToKey(const std::string& key) {
  while (Step()) {
    if (Handler().IsType("Key") && Handler().text == key) {
      return true;
    }
    // Tested after the key, so the closing token ends the search; a failed step ends it too, which
    // makes false cover malformed text as well as an absent key.
    if (File().IsComplete()) {
      return false;
    }
  }
  return false;
}

std::vector<Token> PullTokens(const std::string& text) {
  JsonInput input(text);
  std::vector<Token> tokens;
  for (;;) {
    if (!input.Step()) {
      tokens.emplace_back("error", "");
      break;
    }
    // A null type is stored as an empty name, since building a std::string from a null pointer is
    // undefined.
    tokens.emplace_back(input.Handler().type ? input.Handler().type : "", input.Handler().text);
    if (input.File().IsComplete()) {
      break;
    }
  }
  return tokens;
}

std::string WriteJson(const std::function<void(VorrelEngine::Json::Writer&)>& write) {
  TempDir dir;
  auto path = dir.Path() / "output.json";
  {
    // The inner scope destroys the writer before ReadFile opens the path, so output held back
    // until then is included.
    VorrelEngine::JsonFileWriter file(path);
    write(file.GetWriter());
  }
  return ReadFile(path);
}

}  // namespace TestSupport
