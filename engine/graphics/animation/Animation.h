#pragma once
#include <memory>

#include "assets/Asset.h"
#include "graphics/animation/AnimationData.h"

namespace VorrelEngine {

class AssetKindRegistry;

// A sprite animation asset: a sheet, its key-frame clip and a play mode, read from "Animation"
// JSON files and shared by every animator that plays it.
class Animation : public Asset {
public:
  Animation();
  ~Animation() override;

  static std::shared_ptr<Animation> CreateEmpty();
  static std::unique_ptr<AnimationData> MakeAnimationData();

  // Takes the clip's key frames; the embedded clip keeps its name and path.
  void SetAnimationClip(AnimationClip clip);

  std::shared_ptr<Sprite>& GetSprite() { return data->sprite; }
  AnimationClip& GetClip() { return data->clip; }
  std::int32_t& GetPlayMode() { return data->playMode; }
  bool& ReachedEnd() { return data->reachedEnd; }
  bool& ReachedStart() { return data->reachedStart; }

  bool Serialize(Json::Writer& writer) override;
  // Takes "Type", "Name", "Sprite", "KeyFrames" and "Play Mode"; any other key fails the file.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  // "Animation" JSON files, and saving and deleting animations.
  static void RegisterAssetKinds(AssetKindRegistry& registry);

private:
  std::unique_ptr<AnimationData> data;
};

}  // namespace VorrelEngine
