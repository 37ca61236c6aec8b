#pragma once
#include <cstdint>

#include "graphics/Material.h"

namespace VorrelEngine {

// A material with a sorting order whose shader also samples a rendered picture as "screen" on
// unit 0. Its files have "Type" "Post Processor" and end with "Sorting Order".
class PostProcessor : public Material {
public:
  // The loaded shader of that name, if any, with its "screen" sampler on unit 0.
  explicit PostProcessor(const char* shaderName = "");
  ~PostProcessor() override;

  // The material keys under "Type" "Post Processor", then "Sorting Order".
  bool Serialize(Json::Writer& writer) override;
  // Reads a whole object: entered on the token before its first key, returns true at its
  // "EndObject". Any key outside the list, "Type" included, ends the read with false.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  std::int32_t sortingOrder = 0;
};

}  // namespace VorrelEngine
