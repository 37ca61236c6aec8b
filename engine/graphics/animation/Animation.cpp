/*
 * Writes an animation as JSON, reads it back one key per call, and registers how such files are
 * loaded, saved and deleted. The sheet is stored by name only and looked up through the asset
 * manager while reading, whereas the clip reads and writes its own key frames. All state sits in
 * the AnimationData made by the constructor, which the accessors use without a null check.
 */
#include "graphics/animation/Animation.h"

#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

Animation::Animation() : data(MakeAnimationData()) {}

Animation::~Animation() = default;

std::shared_ptr<Animation> Animation::CreateEmpty() { return std::make_shared<Animation>(); }

std::unique_ptr<AnimationData> Animation::MakeAnimationData() { return std::make_unique<AnimationData>(); }

void Animation::SetAnimationClip(AnimationClip clip) { data->clip.CopyKeyFrames(clip); }

bool Animation::Serialize(Json::Writer& writer) {
  bool written = Json::WriteKey(writer, "Type") && Json::WriteString(writer, "Animation");
  // `written` stands last so that a failure does not short-circuit the later keys: each is still
  // attempted, and the result is true only if all succeeded.
  written = Json::WriteKey(writer, "Name") && Json::WriteString(writer, name) && written;
  written = Json::WriteKey(writer, "Sprite") && Json::WriteString(writer, data->sprite ? data->sprite->name : "") &&
            written;
  written = Json::WriteKey(writer, "KeyFrames") && data->clip.Serialize(writer) && written;
  written = Json::WriteKey(writer, "Play Mode") && writer.Int(data->playMode) && written;
  return written;
}

bool Animation::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // The handler must stand on a key; each branch then consumes the value that follows it.
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Type")) {
    // Steps over the value without checking it.
    Json::Step(reader, stream, handler);
    return true;
  }
  if (handler.IsKey("Name")) return Json::ReadAsString(reader, stream, handler, name);
  if (handler.IsKey("Sprite")) {
    std::string spriteName;
    if (!Json::ReadAsString(reader, stream, handler, spriteName)) return false;
    data->sprite = AssetManager::GetAssetManager()->GetSprite(spriteName);
    return true;
  }
  if (handler.IsKey("KeyFrames")) return data->clip.Deserialize(reader, stream, handler);
  if (handler.IsKey("Play Mode")) {
    // Read into a local, so a failed read leaves the current play mode as it was.
    int mode = ONCE;
    if (!Json::ReadAsInt(reader, stream, handler, mode)) return false;
    data->playMode = mode;
    return true;
  }
  return false;
}

void Animation::RegisterAssetKinds(AssetKindRegistry& registry) {
  // The sheet's picture when the animation has one.
  const AssetKinds::IconOf<Animation> icon = [](AssetManager&, Animation& animation) -> TextureSlot* {
    const std::shared_ptr<Sprite>& sprite = animation.GetSprite();
    return sprite && sprite->texture ? &sprite->texture : nullptr;
  };
  registry.RegisterJsonKind("Animation", AssetKinds::JsonKind<Animation>(1, "Animation", &AssetManager::GetAnimations,
                                                                         &Animation::CreateEmpty, icon));
  registry.RegisterStoredKind(StoredAssetKind::Animation,
                              AssetKinds::SavedAndDeletedKind<Animation>(&AssetManager::GetAnimations, icon));
}

}  // namespace VorrelEngine
