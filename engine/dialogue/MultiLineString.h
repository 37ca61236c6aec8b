#pragma once
#include <memory>
#include <string>

namespace VorrelEngine {

class LuaBindManager;

// Text that may span several lines: a dialogue line's text and a text renderer's message.
// Its own type so that editors give it a multi-line input.
struct MultiLineString {
  std::string text;

  bool operator==(const MultiLineString& other) const { return text == other.text; }

  // Scripts read and write "text"; they cannot make one of their own.
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

}  // namespace VorrelEngine
