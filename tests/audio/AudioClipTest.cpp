/*
 * Writes short tones as WAV, OGG and MP3 files and checks the clips made from them: their length,
 * their silence when no sound can be loaded, and who releases the sound. A clip gets its sound
 * while it is constructed, and the audio manager counts and owns that sound until Uninitialise.
 * The last test makes clips through an asset scan instead of directly.
 */
#include "AudioTestSupport.h"

#include "assets/AssetManager.h"

using namespace VorrelEngine;
using namespace AudioTests;

namespace {

struct ClipCase {
  const char* file;
  int format;
  int milliseconds;
  // In seconds, while the length above is in milliseconds: 600 with 0.006 accepts 0.594 to 0.606.
  float toleranceSeconds;
};

// GoogleTest finds this overload by argument type and names the file in its messages instead of
// dumping the struct's bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.file; }

class ClipFormats : public AudioFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipFormats, LoadWithTheirLengthInSeconds) {
  const ClipCase& c = GetParam();
  auto clip = ToneClip(c.file, c.milliseconds, c.format);
  ASSERT_TRUE(clip->HasSound());
  EXPECT_NEAR(clip->GetLength(), c.milliseconds / 1000.0f, c.toleranceSeconds);
  EXPECT_EQ(audio->GetLoadedSoundCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, ClipFormats,
                         ::testing::Values(ClipCase{"effect.wav", Wav16, 1250, 1e-3f},
                                           ClipCase{"music.ogg", OggVorbis, 400, 1e-3f},
                                           // Encoders pad MP3 to whole frames.
                                           ClipCase{"voice.mp3", Mp3, 600, 0.006f}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so "effect.wav" becomes
                           // "effect_wav".
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, AFileThatCannotBeOpenedGivesAClipWithoutSound) {
  const auto garbage = dir.Write("noise.ogg", "this is not audio");
  for (const auto& path : {dir.Path() / "missing.wav", garbage}) {
    SCOPED_TRACE(path.string());
    AudioClip clip(path.c_str());
    EXPECT_FALSE(clip.HasSound());
    EXPECT_EQ(clip.GetLength(), 0.0f);
  }
  AudioClip noPath(nullptr);
  EXPECT_FALSE(noPath.HasSound());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 0u);
}

TEST_F(AudioClipTest, AClipMadeWhileAudioIsDownStaysSilent) {
  const auto path = dir.Path() / "early.wav";
  ASSERT_TRUE(WriteTone(path, Wav16, 500));
  ASSERT_TRUE(audio->Uninitialise());

  // The file itself is a valid tone, so the silence comes from the audio being down. Initialise
  // does not make the clip try again.
  AudioClip early(path.c_str());
  EXPECT_FALSE(early.HasSound());
  EXPECT_EQ(early.GetLength(), 0.0f);

  ASSERT_TRUE(audio->Initialise());
  EXPECT_FALSE(early.HasSound());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 0u);
}

// The manager releases the sounds, not the clips: a clip that goes keeps its sound loaded
// until Uninitialise.
TEST_F(AudioClipTest, DroppingAClipLeavesItsSoundToTheManager) {
  // Declared outside the block so that this handle outlives the clip and can show when the sound
  // is released.
  Platform::AudioSound sound;
  {
    auto clip = ToneClip("dropped.wav", 300);
    sound = clip->GetSound();
  }
  EXPECT_TRUE(sound.IsValid());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 1u);
  ASSERT_TRUE(audio->Uninitialise());
  EXPECT_FALSE(sound.IsValid());
}

}  // namespace

namespace {

// The walk makes a clip of every MP3, WAV and OGG file, stored under its file name with the
// folder it came from; a file that cannot be opened is stored all the same, without sound.
TEST_F(AudioClipTest, TheAssetScanMakesAClipOfEverySoundFile) {
  std::filesystem::create_directories(dir.Path() / "Sounds");
  std::filesystem::create_directories(dir.Path() / "Music");
  ASSERT_TRUE(WriteTone(dir.Path() / "Sounds" / "shot.wav", Wav16, 250));
  ASSERT_TRUE(WriteTone(dir.Path() / "Music" / "theme.ogg", OggVorbis, 500));
  ASSERT_TRUE(WriteTone(dir.Path() / "Music" / "speech.mp3", Mp3, 300));
  dir.Write("Sounds/broken.wav", "not a sound");
  dir.Write("Sounds/film.mp4", "not a sound either");

  // The scan walks the working directory, so the change must come before Initialise.
  TestSupport::ScopedWorkingDir inside(dir.Path());
  AssetManager assets;
  AudioClip::RegisterAssetKinds(assets.GetKindRegistry());
  assets.Initialise();

  auto& clips = assets.GetAudioClips();
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips) names.push_back(name);
  // The names are sorted across folders, so the Sounds files come before those from Music. The
  // .mp4 file gives no clip.
  EXPECT_EQ(names, (std::vector<std::string>{"broken.wav", "shot.wav", "speech.mp3", "theme.ogg"}));

  ASSERT_NE(assets.GetAudioClip("shot.wav"), nullptr);
  EXPECT_EQ(assets.GetAudioClip("shot.wav")->name, "shot.wav");
  EXPECT_EQ(assets.GetAudioClip("shot.wav")->path, "/Sounds");
  EXPECT_NEAR(assets.GetAudioClip("shot.wav")->GetLength(), 0.25f, 1e-3f);
  EXPECT_NEAR(assets.GetAudioClip("theme.ogg")->GetLength(), 0.5f, 1e-3f);
  EXPECT_TRUE(assets.GetAudioClip("speech.mp3")->HasSound());
  EXPECT_FALSE(assets.GetAudioClip("broken.wav")->HasSound());
  // Four clips but three sounds, because broken.wav has none.
  EXPECT_EQ(audio->GetLoadedSoundCount(), 3u);
}

}  // namespace
