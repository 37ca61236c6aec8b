/*
 * Checks how the audio manager starts and stops, and how its four volume factors drive its channel
 * groups. A factor and a group's volume are different numbers: the SFX and BGM groups carry their
 * own factor times the GLOBAL one, VOICE carries that product times 0.75, and GLOBAL carries its
 * factor alone. The tests read both sides, GetVolume for the factor and the group handle for the
 * applied volume, and play tones to see what a channel hears.
 */
#include "AudioTestSupport.h"

#include <array>

using namespace VorrelEngine;
using namespace AudioTests;

namespace {

class AudioManagerTest : public AudioFixture {
protected:
  // Ordered so that a channel type can index the array: SFX 0, BGM 1, GLOBAL 2, VOICE 3. The loops
  // from 0 to 3 rely on that order.
  std::array<float, 4> AppliedVolumes() const {
    return {audio->GetChannelGroup(SFX).GetVolume(), audio->GetChannelGroup(BGM).GetVolume(),
            audio->GetChannelGroup(GLOBAL).GetVolume(), audio->GetChannelGroup(VOICE).GetVolume()};
  }
};

TEST_F(AudioManagerTest, StartsWithHalfFactorsAndTheirGroupVolumes) {
  EXPECT_EQ(audio->GetName(), "Audio Manager");
  EXPECT_FALSE(audio->IsProfiling());
  EXPECT_TRUE(audio->IsInitialised());
  for (int type : {SFX, BGM, GLOBAL, VOICE}) {
    EXPECT_TRUE(audio->GetChannelGroup(type).IsValid()) << type;
    EXPECT_FLOAT_EQ(audio->GetVolume(type), 0.5f) << type;
  }
  // With all factors at 0.5, SFX and BGM get 0.5 x 0.5 = 0.25, GLOBAL stays at 0.5 and VOICE gets
  // 0.5 x 0.5 x 0.75 = 0.1875.
  const std::array<float, 4> expected{0.25f, 0.25f, 0.5f, 0.1875f};
  const auto applied = AppliedVolumes();
  for (int type = 0; type < 4; ++type) EXPECT_FLOAT_EQ(applied[type], expected[type]) << type;
  // Nothing is logged by a successful start.
  EXPECT_TRUE(Debug::GetErrorHistory().empty());
}

TEST_F(AudioManagerTest, SecondInitialiseIsRefusedAndChangesNothing) {
  // A factor moved off its default and a handle taken beforehand would both give away a restart:
  // the factor would fall back to 0.5 and the handle would go invalid.
  audio->SetVolume(SFX, 1.0f);
  const auto group = audio->GetChannelGroup(SFX);

  EXPECT_FALSE(audio->Initialise());
  EXPECT_EQ(LastError(), "[SYSTEM_ERROR] Audio Error: Audio Manager is already initialised.");
  EXPECT_TRUE(audio->IsInitialised());
  EXPECT_TRUE(group.IsValid());
  EXPECT_FLOAT_EQ(audio->GetVolume(SFX), 1.0f);
  EXPECT_FLOAT_EQ(group.GetVolume(), 0.5f);
}

TEST_F(AudioManagerTest, UninitialiseReleasesEverySoundAndGroupAndResetsTheFactors) {
  auto first = ToneClip("first.wav", 2000);
  auto second = ToneClip("second.ogg", 2000, OggVorbis);
  ASSERT_TRUE(first->HasSound() && second->HasSound());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 2u);
  Platform::AudioChannel channel = audio->PlaySound(first->GetSound(), BGM, false);
  ASSERT_TRUE(channel.IsPlaying());
  // The handles are kept from before the shut-down because GetChannelGroup gives an invalid one
  // while the manager is down, which alone would not show that the old groups were released.
  std::array<Platform::AudioChannelGroup, 4> groups;
  for (int type = 0; type < 4; ++type) groups[type] = audio->GetChannelGroup(type);
  audio->SetVolume(GLOBAL, 1.0f);
  audio->SetVolume(VOICE, 0.0f);

  EXPECT_TRUE(audio->Uninitialise());
  EXPECT_EQ(LastSystemLine(), "[SYSTEM] Audio Manager uninitialised successfully.");
  EXPECT_FALSE(audio->IsInitialised());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 0u);
  EXPECT_FALSE(first->HasSound());
  EXPECT_FALSE(second->HasSound());
  EXPECT_FALSE(channel.IsPlaying());
  for (int type = 0; type < 4; ++type) {
    EXPECT_FALSE(groups[type].IsValid()) << type;
    EXPECT_FLOAT_EQ(audio->GetVolume(type), 0.5f) << type;
  }
  // The clips keep their length; only the sound is gone.
  EXPECT_NEAR(first->GetLength(), 2.0f, 1e-3f);

  EXPECT_FALSE(audio->Uninitialise());
  EXPECT_EQ(LastError(), "[SYSTEM_ERROR] Audio Error: Audio Manager is not initialised.");

  // Audio comes back up with fresh groups; the old sounds stay gone.
  ASSERT_TRUE(audio->Initialise());
  EXPECT_FLOAT_EQ(audio->GetChannelGroup(VOICE).GetVolume(), 0.1875f);
  EXPECT_FALSE(audio->PlaySound(first->GetSound(), SFX, false).IsPlaying());
}

TEST_F(AudioManagerTest, WithoutInitialiseNothingLoadsOrPlays) {
  ASSERT_TRUE(audio->Uninitialise());
  const auto path = dir.Path() / "tone.wav";
  // The file really exists, so a failed load below comes from audio being down and not from a
  // missing path.
  ASSERT_TRUE(WriteTone(path, Wav16, 500));

  Platform::AudioSound sound = audio->CreateSound(path.string());
  EXPECT_FALSE(sound.IsValid());
  EXPECT_EQ(audio->GetLoadedSoundCount(), 0u);
  EXPECT_FALSE(audio->PlaySound(sound, SFX, false).IsPlaying());
  EXPECT_FALSE(audio->GetChannelGroup(SFX).IsValid());
  audio->Update();  // harmless while down
  audio->SetVolume(SFX, 1.0f);
  EXPECT_FLOAT_EQ(audio->GetVolume(SFX), 1.0f);
}

struct FactorCase {
  const char* label;
  std::array<float, 4> factors;  // SFX, BGM, GLOBAL, VOICE
  std::array<float, 4> groups;   // the applied group volumes, same order
};

void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.label; }

class GroupVolumeFactors : public AudioManagerTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(GroupVolumeFactors, AreReappliedTogetherWheneverAFactorChanges) {
  const FactorCase& c = GetParam();
  // SFX and BGM are set before GLOBAL, so their groups end up right only if the GLOBAL change
  // reapplies them. In the "full" row the SFX group stands at 1 x 0.5 = 0.5 until GLOBAL goes from
  // 0.5 to 1.
  for (int type = 0; type < 4; ++type) audio->SetVolume(type, c.factors[type]);
  const auto applied = AppliedVolumes();
  for (int type = 0; type < 4; ++type) {
    EXPECT_FLOAT_EQ(audio->GetVolume(type), c.factors[type]) << type;
    EXPECT_FLOAT_EQ(applied[type], c.groups[type]) << type;
  }
}

// Volumes above 1 are not clamped: in "global_loud" the GLOBAL group is at 2 and VOICE at 0.5 x 2
// x 0.75 = 0.75. The labels become part of the test names, so they keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Factors, GroupVolumeFactors,
    ::testing::Values(FactorCase{"full", {1, 1, 1, 1}, {1, 1, 1, 0.75f}},
                      FactorCase{"mixed", {0.8f, 0.2f, 0.5f, 1.0f}, {0.4f, 0.1f, 0.5f, 0.375f}},
                      FactorCase{"global_muted", {1, 1, 0, 1}, {0, 0, 0, 0}},
                      FactorCase{"sfx_muted", {0, 0.5f, 0.5f, 0.5f}, {0, 0.25f, 0.5f, 0.1875f}},
                      FactorCase{"global_loud", {0.5f, 0.5f, 2.0f, 0.5f}, {1, 1, 2, 0.75f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioManagerTest, ATypeOutsideTheFourNamesNoGroup) {
  // 4 is the first value past VOICE. Setting such a type is ignored, reading it gives 0, and the
  // four real factors stay at 0.5.
  for (int type : {-1, 4, 100}) {
    SCOPED_TRACE(type);
    audio->SetVolume(type, 1.0f);
    EXPECT_FLOAT_EQ(audio->GetVolume(type), 0.0f);
    EXPECT_FALSE(audio->GetChannelGroup(type).IsValid());
  }
  for (int type : {SFX, BGM, GLOBAL, VOICE}) EXPECT_FLOAT_EQ(audio->GetVolume(type), 0.5f);
}

// The groups are siblings: a channel is heard at its own volume times its one group's volume,
// so the global factor, already inside the other groups' volumes, counts exactly once.
TEST_F(AudioManagerTest, EachChannelHearsItsOwnGroupOnly) {
  auto clip = ToneClip("tone.wav", 3000);
  audio->SetVolume(GLOBAL, 0.8f);
  // Only the GLOBAL factor has left its default, so by type this is 0.4, 0.4, 0.8 and 0.3.
  const std::array<float, 4> heard{0.5f * 0.8f, 0.5f * 0.8f, 0.8f, 0.5f * 0.8f * 0.75f};
  for (int type : {SFX, BGM, GLOBAL, VOICE}) {
    SCOPED_TRACE(type);
    Platform::AudioChannel channel = audio->PlaySound(clip->GetSound(), type, false);
    ASSERT_TRUE(channel.IsPlaying());
    EXPECT_FLOAT_EQ(channel.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), heard[type]);
    channel.Stop();
  }
}

TEST_F(AudioManagerTest, StoppingOrPausingOneGroupLeavesTheOthers) {
  auto clip = ToneClip("tone.wav", 3000);
  Platform::AudioChannel effect = audio->PlaySound(clip->GetSound(), SFX, false);
  Platform::AudioChannel global = audio->PlaySound(clip->GetSound(), GLOBAL, false);
  ASSERT_TRUE(effect.IsPlaying() && global.IsPlaying());

  audio->GetChannelGroup(SFX).SetPaused(true);
  const auto heldAt = effect.GetPositionMs();
  // The global channel serves as the clock: once it is more than 50 ms past the held position,
  // sound time has passed in which the paused channel had to stay put.
  ASSERT_TRUE(UpdateUntil([&] { return global.GetPositionMs() > heldAt + 50; }));
  EXPECT_EQ(effect.GetPositionMs(), heldAt);

  audio->GetChannelGroup(SFX).Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(global.IsPlaying());
}

}  // namespace
