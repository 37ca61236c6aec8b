/*
 * Helpers that take one JSON object apart: one lists its outermost keys, the other drives a
 * component's reader key by key.
 */
#include "CollisionFixture.h"

namespace CollisionTests {

Lines KeyOrder(const std::string& text) {
  Lines keys;
  int depth = 0;
  for (const auto& [type, value] : TestSupport::PullTokens(text)) {
    if (type == "StartObject" || type == "StartArray") ++depth;
    if (type == "EndObject" || type == "EndArray") --depth;
    if (type == "Key" && depth == 1) keys.push_back(value);
  }
  return keys;
}

bool ReadKeys(VorrelEngine::Component& component, const std::string& text) {
  TestSupport::JsonInput input(text);
  if (!input.Step() || !input.Handler().IsType("StartObject")) return false;
  while (input.Step()) {
    // Deserialize must consume the whole value of its key; a leftover inner EndObject would end
    // the loop early and pass as success.
    if (input.Handler().IsType("EndObject")) return true;
    if (!component.Deserialize(input.Reader(), input.Stream(), input.Handler())) return false;
  }
  return false;
}

}  // namespace CollisionTests
