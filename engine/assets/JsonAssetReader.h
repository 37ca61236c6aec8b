#pragma once
#include <string>

namespace VorrelEngine {

class AssetManager;
class JsonFileReader;
struct JsonAssetKind;

// Reads one JSON asset file in one of the three passes: scans for a "Type" key, and when it names
// a kind of this pass, reads the kind's default asset key by key and stores it under the file
// name. Keys before "Type" are never seen; a kind of another pass ends the file for this pass.
class JsonAssetReader {
public:
  JsonAssetReader(AssetManager& manager, std::string fileName, std::string fullPath, std::string folder);

  // Answers the pass of the first kind the file names (-1: none). Every other pass finds that
  // kind first too and so ends the file there: the file needs reading in that pass only.
  int Read(int pass);

private:
  // Every top-level object of the file in turn.
  void ReadObjects(JsonFileReader& file, int pass);
  // Steps until a token ends an object; reads the kinds of this pass it meets on the way.
  void Scan(JsonFileReader& file, int pass);
  // The asset's keys up to its closing brace; false when a key was refused.
  bool ReadAsset(JsonFileReader& file, const JsonAssetKind& kind);

  AssetManager& manager_;
  std::string fileName_;
  std::string fullPath_;
  std::string folder_;  // JSON form: "Resources/Prefabs/"
  int firstKindPass_ = -1;
};

}  // namespace VorrelEngine
