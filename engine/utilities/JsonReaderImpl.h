#pragma once
// Template bodies of JsonReader; included from JsonReader.h only.

namespace VorrelEngine {

template <typename InputStream, typename Handler>
bool JsonReader::IterativeParseNext(InputStream& is, Handler& handler) {
  (void)is;
  (void)handler;
  return false;
}

}  // namespace VorrelEngine
