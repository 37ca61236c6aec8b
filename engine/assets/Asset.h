#pragma once
#include <string>

#include "utilities/Json.h"

namespace VorrelEngine {

class JsonTokenHandler;

// Base of every loadable resource. `name` is the asset's name (for file-loaded kinds also the key
// it is stored under); `path` is the folder it was loaded from or saved to, relative to the
// working directory: "/Resources/Textures" for file-loaded kinds, "Resources/Materials/" for JSON
// assets ("" for either in the working directory itself).
class Asset {
public:
  Asset() = default;
  explicit Asset(std::string assetName) : name(std::move(assetName)) {}
  virtual ~Asset();

  // Writes the asset's keys into the object the saver has opened; false when a write failed.
  virtual bool Serialize(Json::Writer& writer);
  // Reads one key per call; the default takes nothing and accepts every token.
  virtual bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);

  std::string name;
  std::string path;
};

}  // namespace VorrelEngine
