#pragma once
#include <memory>

#include "audio/AudioChannelType.h"
#include "component/Component.h"
#include "object/MetaObject.h"

namespace Platform {
class AudioChannel;
}

namespace VorrelEngine {

class AudioClip;

// Plays its clip on the channel group of a chosen type: background music loops until stopped,
// everything else plays once and the channel is forgotten at the first "Update" after it ends.
// A source holds at most one channel; playing again cuts the previous sound, and leaving the
// game object or being destroyed stops it.
class AudioSource : public Component {
public:
  static constexpr const char* TypeName = "AudioSource";
  static constexpr float DefaultVolume = 1.0f;

  AudioSource();
  ~AudioSource() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Clip" (the clip's asset name, only when a clip is set) and "Volume".
  void Serialize(Json::Writer& writer) override;
  // "Clip" is looked up among the loaded audio clips; "Volume" is stored and applied to the
  // playing channel.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Enabled state, clip and volume; never the channel.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override;
  // "Clip" and "Volume", for the inspector.
  MetaObject::FieldList GetFields();
  // Forgets the channel once its sound has ended.
  void Update() override;

  void SetClip(const std::shared_ptr<AudioClip>& value) { clip = value; }
  std::shared_ptr<AudioClip> GetClip() const { return clip; }

  // Stops the held channel, then starts the clip in the group of `type`, at `volume` times the
  // channel's own volume. A type outside 0..3, no clip, a clip without a sound or audio that is
  // not initialised leave the source without a channel.
  void PlayClip(AudioChannelType type);
  void PauseClip(bool paused);
  void StopClip();
  // The held channel, or null.
  Platform::AudioChannel* GetChannel();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  // A factor on the channel's own volume, taken by the next PlayClip (and by a "Volume" read).
  // Scripts and components write it directly.
  float volume = DefaultVolume;

private:
  struct Playback;

  std::shared_ptr<AudioClip> clip;
  std::unique_ptr<Playback> playback;
};

}  // namespace VorrelEngine
