/*
 * Tests the component that plays an audio clip: which channel it gets, when it lets go of it, and
 * how it is cloned, written and read. PlayClip starts a channel in the group of the given type,
 * and the source holds it until it is stopped, replaced, detached or destroyed, or until its own
 * Update finds it ended. The tests copy the channel handle out first, because GetChannel turns
 * null once the source lets go, while the copy can still tell whether the sound stopped. The JSON
 * tests feed a source its keys one at a time.
 */
#include "AudioTestSupport.h"

#include "assets/AssetManager.h"
#include "audio/AudioSource.h"
#include "object/GameObject.h"
#include "support/JsonTestSupport.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;
using namespace AudioTests;

namespace {

class AudioSourceTest : public AudioFixture {
protected:
  // Sources placed on game objects can outlive the test body, because "made" keeps their objects.
  // Their components are removed here while audio is still up, since the base TearDown shuts the
  // manager down.
  void TearDown() override {
    for (const auto& object : made) object->RemoveAllComponents();
    AudioFixture::TearDown();
  }

  std::shared_ptr<AudioSource> SourceOn(const std::string& objectName) {
    auto object = std::make_shared<GameObject>(objectName);
    made.push_back(object);
    auto source = std::make_shared<AudioSource>();
    object->AddComponent(std::static_pointer_cast<Component>(source));
    return source;
  }

  // This source sits on no game object, so no update message reaches it and a test must call
  // Update on it directly.
  std::shared_ptr<AudioSource> SourceWith(const std::shared_ptr<AudioClip>& clip) {
    auto source = std::make_shared<AudioSource>();
    source->SetClip(clip);
    return source;
  }

  std::vector<std::shared_ptr<GameObject>> made;
};

TEST_F(AudioSourceTest, NewSourceHasFullVolumeNoClipAndNoChannel) {
  AudioSource source;
  EXPECT_STREQ(source.GetTypeName(), "AudioSource");
  EXPECT_EQ(source.GetName(), "AudioSource");
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  EXPECT_EQ(source.GetClip(), nullptr);
  EXPECT_EQ(source.GetChannel(), nullptr);

  auto fresh = std::dynamic_pointer_cast<AudioSource>(source.Create(nullptr));
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->GetObjectID(), source.GetObjectID());
  EXPECT_FLOAT_EQ(fresh->volume, 1.0f);
  EXPECT_EQ(fresh->GetGameObject(), nullptr);
}

TEST_F(AudioSourceTest, SoundEffectPlaysOnceAndIsForgottenAtTheFirstUpdateAfterItEnds) {
  auto source = SourceWith(ToneClip("blip.wav", 60));
  source->PlayClip(SFX);
  ASSERT_NE(source->GetChannel(), nullptr);
  Platform::AudioChannel channel = *source->GetChannel();
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FALSE(channel.GetLooping());
  EXPECT_FALSE(channel.GetPaused());

  // Updates while it plays keep the channel.
  source->Update();
  EXPECT_NE(source->GetChannel(), nullptr);

  ASSERT_TRUE(UpdateUntil([&] { return !channel.IsPlaying(); }));
  // Only the source's own Update lets go of it.
  EXPECT_NE(source->GetChannel(), nullptr);
  source->Update();
  EXPECT_EQ(source->GetChannel(), nullptr);
}

TEST_F(AudioSourceTest, TheUpdateEventReachesTheSourceThroughItsGameObject) {
  auto source = SourceOn("Speaker");
  source->SetClip(ToneClip("blip.wav", 60));
  source->PlayClip(SFX);
  ASSERT_NE(source->GetChannel(), nullptr);
  Platform::AudioChannel channel = *source->GetChannel();
  // Lets the sound end without the source being updated, so that the message below is what makes
  // it let go.
  ASSERT_TRUE(UpdateUntil([&] { return !channel.IsPlaying(); }));

  source->GetGameObject()->SendMessage(&Message::Update);
  EXPECT_EQ(source->GetChannel(), nullptr);
}

TEST_F(AudioSourceTest, BackgroundMusicLoopsUntilStopped) {
  auto clip = ToneClip("loop.wav", 80);
  auto source = SourceWith(clip);
  source->PlayClip(BGM);
  ASSERT_NE(source->GetChannel(), nullptr);
  Platform::AudioChannel channel = *source->GetChannel();
  EXPECT_TRUE(channel.GetLooping());

  // Seeing the position jump back twice means the clip has come round twice, updates and all.
  int wraps = 0;
  std::uint32_t last = 0;
  // The clip lasts 80 ms and each step mixes 10 ms, so two wraps take about 160 ms of sound, far
  // below the 5000 ms limit. The source is updated on every step to show that its Update keeps a
  // looping channel.
  ASSERT_TRUE(UpdateUntil([&] {
    source->Update();
    const std::uint32_t now = channel.GetPositionMs();
    if (now < last) ++wraps;
    last = now;
    return wraps >= 2;
  }));
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_NE(source->GetChannel(), nullptr);

  source->StopClip();
  EXPECT_EQ(source->GetChannel(), nullptr);
  EXPECT_FALSE(channel.IsPlaying());
  source->StopClip();  // nothing held: nothing happens
}

// The channel's own volume is the source's factor; the group brings in the type's factor and
// the global one.
TEST_F(AudioSourceTest, ChannelVolumeIsTheSourceFactorInTheGroupOfItsType) {
  auto source = SourceWith(ToneClip("tone.wav", 3000));
  source->volume = 0.5f;
  // Indexed by type, with all factors at their default of 0.5. GLOBAL is then heard at 0.5 x 0.5 =
  // 0.25 and VOICE at 0.5 x 0.1875 = 0.09375.
  const std::array<float, 4> groupVolume{0.25f, 0.25f, 0.5f, 0.1875f};
  for (AudioChannelType type : {SFX, BGM, GLOBAL, VOICE}) {
    SCOPED_TRACE(type);
    source->PlayClip(type);
    ASSERT_NE(source->GetChannel(), nullptr);
    EXPECT_FLOAT_EQ(source->GetChannel()->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(source->GetChannel()->GetAudibleVolume(), 0.5f * groupVolume[type]);
    EXPECT_EQ(source->GetChannel()->GetLooping(), type == BGM);
  }
}

TEST_F(AudioSourceTest, PlayingAgainCutsThePreviousSound) {
  auto source = SourceWith(ToneClip("tone.wav", 3000));
  // Looping music would not end by itself, so if it is silent afterwards, the second PlayClip
  // stopped it. Its loop setting must not carry over to the new sound either.
  source->PlayClip(BGM);
  ASSERT_NE(source->GetChannel(), nullptr);
  Platform::AudioChannel first = *source->GetChannel();

  source->PlayClip(SFX);
  ASSERT_NE(source->GetChannel(), nullptr);
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(source->GetChannel()->IsPlaying());
  EXPECT_FALSE(source->GetChannel()->GetLooping());
}

TEST_F(AudioSourceTest, ATypeOutsideTheFourStopsTheHeldChannelAndPlaysNothing) {
  auto source = SourceWith(ToneClip("tone.wav", 3000));
  for (int type : {-1, 4, 99}) {
    SCOPED_TRACE(type);
    // A channel is started on each pass so that there is one to lose. It is stopped even though
    // nothing takes its place.
    source->PlayClip(SFX);
    ASSERT_NE(source->GetChannel(), nullptr);
    Platform::AudioChannel held = *source->GetChannel();

    source->PlayClip(static_cast<AudioChannelType>(type));
    EXPECT_EQ(source->GetChannel(), nullptr);
    EXPECT_FALSE(held.IsPlaying());
  }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipASoundOrAudio) {
  auto played = ToneClip("tone.wav", 3000);
  struct Case {
    const char* label;
    std::shared_ptr<AudioClip> clip;
    bool audioDown;
  };
  // The order matters: the last case shuts audio down and nothing in the loop brings it back, so a
  // case placed after it would be silent for the wrong reason.
  const Case cases[] = {
      {"no clip", nullptr, false},
      {"clip without sound", std::make_shared<AudioClip>((dir.Path() / "missing.ogg").c_str()), false},
      {"audio uninitialised", played, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.audioDown) {
      ASSERT_TRUE(audio->Uninitialise());
    }
    auto source = SourceWith(c.clip);
    for (AudioChannelType type : {SFX, BGM}) {
      source->PlayClip(type);
      EXPECT_EQ(source->GetChannel(), nullptr);
    }
    source->PauseClip(false);
    source->Update();
    EXPECT_EQ(source->GetChannel(), nullptr);
  }
  // Back up again, a clip whose sound went with the last shut-down stays silent.
  ASSERT_TRUE(audio->Initialise());
  auto source = SourceWith(played);
  source->PlayClip(SFX);
  EXPECT_EQ(source->GetChannel(), nullptr);
}

TEST_F(AudioSourceTest, PauseHoldsTheChannelInPlaceAndResumes) {
  auto source = SourceWith(ToneClip("tone.wav", 3000));
  source->PauseClip(true);  // no channel: nothing to pause
  EXPECT_EQ(source->GetChannel(), nullptr);

  source->PlayClip(BGM);
  ASSERT_NE(source->GetChannel(), nullptr);
  Platform::AudioChannel channel = *source->GetChannel();
  ASSERT_TRUE(UpdateUntil([&] { return channel.GetPositionMs() > 0; }));

  source->PauseClip(true);
  EXPECT_TRUE(channel.GetPaused());
  const std::uint32_t heldAt = channel.GetPositionMs();
  // A paused channel still counts as playing: Update keeps it.
  source->Update();
  ASSERT_NE(source->GetChannel(), nullptr);
  EXPECT_EQ(channel.GetPositionMs(), heldAt);

  source->PauseClip(false);
  EXPECT_FALSE(channel.GetPaused());
  EXPECT_TRUE(UpdateUntil([&] { return channel.GetPositionMs() > heldAt; }));
}

TEST_F(AudioSourceTest, LeavingTheGameObjectOrBeingDestroyedStopsTheSound) {
  auto clip = ToneClip("tone.wav", 3000);

  auto attached = SourceOn("Speaker");
  attached->SetClip(clip);
  attached->PlayClip(BGM);
  ASSERT_NE(attached->GetChannel(), nullptr);
  Platform::AudioChannel detachedChannel = *attached->GetChannel();
  // The local pointer still owns the source here, so the sound stops because of the detaching and
  // not because of a destructor.
  attached->GetGameObject()->RemoveComponent(std::string(AudioSource::TypeName));
  EXPECT_FALSE(detachedChannel.IsPlaying());
  EXPECT_EQ(attached->GetChannel(), nullptr);

  auto doomed = SourceWith(clip);
  doomed->PlayClip(SFX);
  ASSERT_NE(doomed->GetChannel(), nullptr);
  Platform::AudioChannel destroyedChannel = *doomed->GetChannel();
  // This was the only owner, so the source is destroyed now. The clip lives on in its own pointer,
  // so it is the source's end that stops the channel.
  doomed.reset();
  EXPECT_FALSE(destroyedChannel.IsPlaying());
}

TEST_F(AudioSourceTest, CloneCopiesEnabledStateClipAndVolumeButNoChannel) {
  auto clip = ToneClip("tone.wav", 3000);
  auto source = SourceWith(clip);
  source->volume = 0.3f;
  // Being disabled does not keep a source from playing: PlayClip below still gets a channel.
  source->SetEnabled(false);
  // Any value other than 0 will do here, so that the copy's 0 shows that hide flags are not
  // cloned.
  source->SetHideFlags(HideFlags(0x20));
  source->PlayClip(BGM);
  ASSERT_NE(source->GetChannel(), nullptr);

  auto copy = std::dynamic_pointer_cast<AudioSource>(source->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetObjectID(), source->GetObjectID());
  EXPECT_FALSE(copy->IsEnabled());
  EXPECT_EQ(copy->GetClip(), clip);
  EXPECT_FLOAT_EQ(copy->volume, 0.3f);
  EXPECT_EQ(copy->GetChannel(), nullptr);
  EXPECT_EQ(copy->GetHideFlags(), HideFlags(0));
  // The original plays on.
  EXPECT_TRUE(source->GetChannel()->IsPlaying());
}

// Feeds every key of a one-object JSON text to the source, one Deserialize call per key, and
// returns each call's result.
std::vector<bool> ReadKeys(AudioSource& source, const std::string& json) {
  TestSupport::TempDir dir;
  JsonFileReader reader(dir.Write("source.json", json));
  std::vector<bool> results;
  reader.Step();  // StartObject
  // Each Step lands on a key and Deserialize takes the value that follows, so the next Step gives
  // the next key or the object's end. If the input stops early, the results so far are returned.
  while (reader.Step() && !reader.GetHandler().IsType("EndObject")) {
    results.push_back(source.Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
  }
  return results;
}

// Serialize writes only keys and values, so the enclosing object is added here. That makes the
// text a whole document that ReadKeys can take.
std::string Written(AudioSource& source) {
  return TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    source.Serialize(writer);
    writer.EndObject();
  });
}

TEST_F(AudioSourceTest, WritesClipOnlyWhenSetAndVolumeAlways) {
  AudioSource source;
  source.volume = 0.75f;
  const std::string without = Written(source);
  EXPECT_EQ(without.find("\"Clip\""), std::string::npos);
  const auto volumeAt = without.find("\"Volume\": 0.75");
  EXPECT_NE(volumeAt, std::string::npos) << without;
  // After the object's own keys.
  EXPECT_LT(without.find("\"Hide Flags\""), volumeAt);

  source.SetClip(ToneClip("theme.ogg", 200, OggVorbis));
  const std::string with = Written(source);
  const auto clipAt = with.find("\"Clip\": \"theme.ogg\"");
  ASSERT_NE(clipAt, std::string::npos) << with;
  // A missing key would be found at npos, the largest possible value, so this comparison also
  // fails when "Hide Flags" is absent.
  EXPECT_LT(with.find("\"Hide Flags\""), clipAt);
  EXPECT_LT(clipAt, with.find("\"Volume\""));
}

class AudioSourceReadTest : public AudioSourceTest {
protected:
  // The asset manager is shared between tests, so a clip registered by one of them could otherwise
  // be found by name in a later one.
  void TearDown() override {
    AssetManager::GetAssetManager()->GetAudioClips().clear();
    AudioSourceTest::TearDown();
  }
};

TEST_F(AudioSourceReadTest, ReadsBackWhatItWrites) {
  auto clip = ToneClip("theme.ogg", 200, OggVorbis);
  // The written text holds only the clip's name, so the clip must be registered under that name
  // for reading to find it again.
  AssetManager::GetAssetManager()->GetAudioClips()["theme.ogg"] = clip;
  AudioSource original;
  original.SetClip(clip);
  original.volume = 0.4f;
  original.SetEnabled(false);

  AudioSource read;
  const auto results = ReadKeys(read, Written(original));
  // Compares against as many trues as there were keys, because the object's own keys are in the
  // text too and their number does not matter here.
  EXPECT_EQ(results, std::vector<bool>(results.size(), true));
  EXPECT_EQ(read.GetClip(), clip);
  EXPECT_FLOAT_EQ(read.volume, 0.4f);
  EXPECT_FALSE(read.IsEnabled());
  EXPECT_EQ(read.GetChannel(), nullptr);
  // A key that nobody took would have left an "is skipped" line here.
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
}

TEST_F(AudioSourceReadTest, ReadingVolumeAppliesItToThePlayingChannel) {
  auto source = SourceWith(ToneClip("tone.wav", 3000));
  source->PlayClip(SFX);
  ASSERT_NE(source->GetChannel(), nullptr);

  // Reading changes the channel at once, without a new PlayClip: it is then heard at 0.2 x 0.25 =
  // 0.05.
  EXPECT_EQ(ReadKeys(*source, R"({"Volume": 0.2})"), std::vector<bool>{true});
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
  EXPECT_FLOAT_EQ(source->GetChannel()->GetVolume(), 0.2f);
  EXPECT_FLOAT_EQ(source->GetChannel()->GetAudibleVolume(), 0.2f * 0.25f);
}

TEST_F(AudioSourceReadTest, UnknownClipsUnknownKeysAndBadValues) {
  AudioSource source;
  source.SetClip(ToneClip("old.wav", 100));
  // Differs from the default of 1.0, so the last check can tell a kept value from a reset one.
  source.volume = 0.6f;

  // A clip name no loaded clip has leaves the source without a clip.
  EXPECT_EQ(ReadKeys(source, R"({"Clip": "nowhere.wav"})"), std::vector<bool>{true});
  EXPECT_EQ(source.GetClip(), nullptr);

  // Keys the source does not take go to the object's reader, which skips strangers.
  EXPECT_EQ(ReadKeys(source, R"({"Name": "Radio", "Pitch": 2})"), (std::vector<bool>{true, true}));
  EXPECT_EQ(source.GetName(), "Radio");
  ASSERT_FALSE(Debug::GetSystemHistory().empty());
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM_DEBUG] Deserialization Error: Pitch is skipped.");

  // A volume that is no number fails the key and keeps the old value.
  EXPECT_EQ(ReadKeys(source, R"({"Volume": "loud"})"), std::vector<bool>{false});
  EXPECT_FLOAT_EQ(source.volume, 0.6f);
}

TEST_F(AudioSourceReadTest, ATokenThatIsNoKeyIsNotTaken) {
  TestSupport::JsonInput input(R"({"Volume": 0.5})");
  ASSERT_TRUE(input.Step());  // StartObject
  AudioSource source;
  // The reader still stands on the start of the object, so the call is refused and the volume
  // keeps its default of 1.0.
  EXPECT_FALSE(source.Deserialize(input.Reader(), input.Stream(), input.Handler()));
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
}

}  // namespace
