/*
 * Turns one JSON file into stored and filed assets. Read opens the file and hands it to
 * ReadObjects, which runs Scan once per top-level object it reaches; Scan finds the kind and
 * ReadAsset builds the asset. They all advance the same token stream, so each one starts from the
 * token the previous one stopped at.
 */
#include "assets/JsonAssetReader.h"

#include <memory>
#include <utility>

#include "assets/Asset.h"
#include "assets/AssetManager.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"

namespace VorrelEngine {

JsonAssetReader::JsonAssetReader(AssetManager& manager, std::string fileName, std::string fullPath, std::string folder)
    : manager_(manager), fileName_(std::move(fileName)), fullPath_(std::move(fullPath)), folder_(std::move(folder)) {}

int JsonAssetReader::Read(int pass) {
  JsonFileReader file(fullPath_);
  if (!file.IsOpen()) {
    return firstKindPass_;
  }
  ReadObjects(file, pass);
  // Stored ids link parents within one file only, whether its read succeeded or failed.
  Transform::LinkParentsById();
  return firstKindPass_;
}

void JsonAssetReader::ReadObjects(JsonFileReader& file, int pass) {
  file.Step();
  JsonTokenHandler& handler = file.GetHandler();
  while (handler.IsType("StartObject")) {
    Scan(file, pass);
    // What follows the scanned object: a further object is scanned too; anything else ends the file.
    if (file.IsComplete() || !file.Step()) {
      break;
    }
  }
}

void JsonAssetReader::Scan(JsonFileReader& file, int pass) {
  JsonTokenHandler& handler = file.GetHandler();
  const AssetKindRegistry& registry = manager_.GetKindRegistry();
  for (;;) {
    if (!file.Step() || handler.IsType("EndObject")) {
      return;
    }
    if (!handler.IsKey("Type")) {
      continue;
    }
    if (!file.Step()) {
      return;
    }
    const JsonAssetKind* kind = registry.FindJsonKind(handler.text);
    if (kind == nullptr || !kind->make) {
      continue;
    }
    // Recorded before the pass is compared, so a read in the wrong pass still tells the caller the
    // right one: a kind of pass 2 read with pass 0 answers 2.
    if (firstKindPass_ < 0) {
      firstKindPass_ = kind->pass;
    }
    if (kind->pass != pass) {
      return;
    }
    if (!ReadAsset(file, *kind)) {
      return;
    }
  }
}

bool JsonAssetReader::ReadAsset(JsonFileReader& file, const JsonAssetKind& kind) {
  std::shared_ptr<Asset> asset = kind.make();
  if (!asset) {
    return false;
  }
  JsonTokenHandler& handler = file.GetHandler();
  bool lastResult = true;
  for (;;) {
    // The end of the input or a syntax error keeps whatever the last key read gave.
    if (file.IsComplete()) {
      break;
    }
    const bool stepped = file.Step();
    // A refused key is noticed here, one token later, and ends the loop with lastResult still
    // false, so the half-read asset is dropped below without being stored.
    if (!lastResult || !stepped || handler.IsType("EndObject")) {
      break;
    }
    lastResult = asset->Deserialize(file.GetReader(), file.GetStream(), handler);
  }
  if (!lastResult) {
    Debug::Log(System_Debug, "Failure to Load " + kind.failureName + ": ", fileName_);
    return false;
  }
  // The path is set before the asset is stored and filed. It has no leading "/", which the folder
  // tree needs, so "Resources/Prefabs/" is filed at "/Resources/Prefabs/".
  asset->path = folder_;
  TextureSlot* icon = kind.store ? kind.store(manager_, asset, fileName_) : nullptr;
  manager_.RegisterInFolder(asset, icon != nullptr ? icon : &manager_.GetFileIcon(), "/" + folder_);
  return true;
}

}  // namespace VorrelEngine
