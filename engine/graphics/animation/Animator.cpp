/*
 * Connects a list of named clips to the sprite renderer they drive. Play picks an entry, hands
 * over its sprite and resets time, speed and pause; from then on Update goes from time to frame,
 * to the end-of-pass flags, to the play mode's reaction. Time, speed and pause belong to this
 * animator, while the flags and the clip's lookup results sit in the shared animation, so Update
 * reads the table right after its own lookup, before another animator can overwrite it. Saving
 * stores asset names, which loading resolves through the asset manager.
 */
#include "graphics/animation/Animator.h"

#include <cstdint>
#include <cstring>

#include "assets/AssetManager.h"
#include "graphics/Renderable.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animation.h"
#include "object/GameObject.h"
#include "time/FrameRateController.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// Playback state sits behind a pointer, which is what lets the const methods Play and Pause change
// it.
struct Animator::AnimatorData {
  std::shared_ptr<FrameRateController> frameClock = FrameRateController::GetFrameRateController();
  std::shared_ptr<Animation> current;
  // Looked up once and kept, even if the owner later loses it.
  std::shared_ptr<SpriteRenderer> spriteRenderer;
  float time = 0.0f;
  float speed = 1.0f;
  bool paused = false;
};

Animator::Animator() : Component(TypeName), data(std::make_unique<AnimatorData>()) {}

// The playback state is made new rather than copied, so the copy looks up its own owner's
// renderer.
Animator::Animator(const Animator& other)
    : Component(TypeName), clips(other.clips), data(std::make_unique<AnimatorData>()) {
  SetEnabled(other.IsEnabled());
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
}

Animator::~Animator() = default;

void Animator::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Animations");
  writer.StartArray();
  for (const AnimatorClip& clip : clips) {
    writer.StartObject();
    Json::WriteKey(writer, "Name");
    Json::WriteString(writer, clip.name);
    Json::WriteKey(writer, "Path");
    Json::WriteString(writer, clip.animation ? clip.animation->name : "");
    writer.EndObject();
  }
  writer.EndArray();
}

bool Animator::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (!handler.IsKey("Animations")) return Object::Deserialize(reader, stream, handler);
  // A value that is not an array leaves the clip list unchanged and still returns true.
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return true;
  bool inEntry = false;
  while (!reader.IterativeParseComplete() && Json::Step(reader, stream, handler)) {
    if (handler.IsType("EndArray") && !inEntry) return true;
    if (handler.IsType("StartObject")) {
      inEntry = true;
    } else if (handler.IsType("EndObject")) {
      inEntry = false;
    } else if (inEntry && handler.IsKey("Name")) {
      // "Path" must follow "Name": its key is passed over unread.
      AnimatorClip clip;
      if (!Json::Step(reader, stream, handler)) break;
      clip.name = handler.text;
      if (!Json::Step(reader, stream, handler) || !Json::Step(reader, stream, handler)) break;
      const auto& animations = AssetManager::GetAssetManager()->GetAnimations();
      const auto found = animations.find(handler.text);
      // An unknown path keeps the entry with an empty animation, so its name survives;
      // LoadAnimation, by contrast, adds nothing.
      if (found != animations.end()) clip.animation = found->second;
      clips.push_back(std::move(clip));
    }
  }
  return false;
}

std::shared_ptr<Component> Animator::Create(std::shared_ptr<GameObject>) { return std::make_shared<Animator>(); }

std::shared_ptr<Component> Animator::Clone() { return std::make_shared<Animator>(*this); }

bool Animator::FindSpriteRenderer() const {
  // A script-made animator has no owner and so never finds one.
  if (!data->spriteRenderer && gameObject) data->spriteRenderer = gameObject->GetComponent<SpriteRenderer>();
  return data->spriteRenderer != nullptr;
}

void Animator::Play(const char* clipName) const {
  if (clipName == nullptr) return;
  const AnimatorClip* entry = nullptr;
  for (const AnimatorClip& clip : clips) {
    if (clip.name == clipName) {
      entry = &clip;
      break;
    }
  }
  if (entry == nullptr || !FindSpriteRenderer()) return;
  AnimatorData& d = *data;
  // The animations are compared, not the names, so a second entry for the same animation does not
  // restart it either.
  if (d.current && d.current == entry->animation) return;
  // The flag is shared and would otherwise still read as reached when this animation is next
  // played.
  if (d.current) d.current->ReachedEnd() = false;
  d.current = entry->animation;
  // An entry without an animation stops playback: Update does nothing while there is no current
  // animation.
  if (!d.current) return;
  d.current->ReachedEnd() = false;
  d.spriteRenderer->sprite = d.current->GetSprite();
  RenderablesDirty = true;
  d.time = 0.0f;
  d.speed = 1.0f;
  d.paused = false;
}

void Animator::Pause() const {
  if (data->current) data->paused = true;
}

bool Animator::IsFinished() const {
  if (!data->current) return false;
  // Reads what the last Update of any animator on this animation stored; nothing is computed here.
  return data->speed < 0.0f ? data->current->ReachedStart() : data->current->ReachedEnd();
}

void Animator::LoadAnimation(const char* assetName, const char* clipName) {
  if (assetName == nullptr || clipName == nullptr) return;
  const auto& animations = AssetManager::GetAssetManager()->GetAnimations();
  const auto found = animations.find(assetName);
  if (found == animations.end()) return;
  clips.push_back(AnimatorClip{clipName, found->second});
}

void Animator::Start() {
  if (!clips.empty()) Play(clips.front().name.c_str());
}

void Animator::Update() {
  AnimatorData& d = *data;
  if (!d.current || !FindSpriteRenderer()) return;
  // Pausing only stops the clock; the frame is still looked up and written below.
  if (!d.paused) {
    const double scaledDelta = d.frameClock->GetDeltaTime() * d.frameClock->GetTimeScale();
    d.time += static_cast<float>(scaledDelta) * d.speed;
  }
  Animation& animation = *d.current;
  AnimationClip& clip = animation.GetClip();
  const std::uint64_t frame = clip.GetFrameIndex(d.time);
  const KeyFrameTable& table = clip.GetTable();
  // The end lies one frame step past the last key, so the last frame is held for its full step
  // before the pass ends.
  animation.ReachedEnd() = table.currentTime >= table.endTime;
  animation.ReachedStart() = table.firstTime >= table.currentTime;
  d.spriteRenderer->index = static_cast<std::uint32_t>(frame);

  // Only the end that playback is heading for counts. A forward pass starts with ReachedStart set
  // at time 0, and that must not end it.
  const bool passEnded = d.speed < 0.0f ? animation.ReachedStart() : animation.ReachedEnd();
  if (!passEnded) return;
  switch (animation.GetPlayMode()) {
    case ONCE:
      // The renderer keeps the last frame until the next Update looks up time 0, which also works
      // out the flags anew.
      d.time = 0.0f;
      d.paused = true;
      break;
    case LOOP:
      d.time = 0.0f;
      break;
    case PING_PONG:
      // Time is kept, so playback runs back from where it turned, until it reaches the first key's
      // time.
      d.speed = -d.speed;
      break;
    case CLAMP_FOREVER:
      // Time stays past the end, so later updates keep showing the last frame and IsFinished stays
      // true.
      d.paused = true;
      break;
    default:
      break;
  }
}

}  // namespace VorrelEngine
