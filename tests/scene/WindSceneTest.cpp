#include <cstdint>
#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "audio/AudioSource.h"
#include "game/WindZone.h"
#include "graphics/particles/Emitter.h"
#include "object/BroadcastToAllObjects.h"
#include "physics/RigidBody.h"
#include "platform/AudioChannel.h"
#include "platform/TestSeams.h"
#include "runtime/ControllerBonusRefresh.h"
#include "scene/SceneManager.h"
#include "support/SoundFiles.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

std::string At(float x, float y) {
  return "[{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}]";
}

std::string ShipText(float y) {
  return "{\"Name\": \"Ship\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + At(0, y) +
         "}, {\"Name\": \"RigidBody\", \"Gravity\": false}]}";
}

// A pillar at the origin with a smoke emitter on one child and the zone on another, which may
// carry an audio source of its own.
std::string PillarText() {
  return "{\"Name\": \"Pillar\", \"Components\": [{\"Name\": \"Transform\", \"Transform ID\": 900}]}";
}
std::string SmokeText() {
  return "{\"Name\": \"Smoke\", \"Components\": [{\"Name\": \"Transform\", \"Parent ID\": 900}, "
         "{\"Name\": \"Emitter\", \"Box Size\": [{\"x\": 7.0, \"y\": 4.0}]}]}";
}
std::string ZoneText(const std::string& zoneKeys, bool parented = true, const std::string& extra = "") {
  return std::string("{\"Name\": \"Gust\", \"Components\": [{\"Name\": \"Transform\"") +
         (parented ? ", \"Parent ID\": 900" : "") + "}, {\"Name\": \"WindZone\", \"Strength\": 10.0" + zoneKeys + "}" +
         extra + "]}";
}

// The scene file of build index 1 played through the scene manager, with sound on OpenAL's null
// output (mixed only as the test asks) and a generated "ambience_wind.ogg" in the asset tree.
// Frames are 16 ms of clock and sound each.
class WindSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    // Made before anything plays: making the process's scene manager clears the playing flag.
    SceneManager::GetSceneManager();
    SceneFixture::SetUp();
    if (audio->IsInitialised()) audio->Uninitialise();
    Platform::SetAudioLoopback(true);
    ASSERT_TRUE(audio->Initialise());
    frameRateControllerHolder = clock;
    clock->SetClockSource([this] { return now; });
    clock->SetTimeScale(1.0);
    clock->StartFrame();
    std::filesystem::create_directories(dir.Path() / "Resources" / "Audio");
    ASSERT_TRUE(TestSupport::WriteMonoTone(dir.Path() / "Resources" / "Audio" / WindZone::SoundName,
                                           TestSupport::OggVorbis, 2000));
    refreshControllerBonus = false;
    WindZone::controllerCount = 0;
  }
  void TearDown() override {
    SceneFixture::TearDown();
    audio->Uninitialise();
    Platform::SetAudioLoopback(false);
    clock->SetClockSource({});
    frameRateControllerHolder.reset();
    refreshControllerBonus = false;
  }

  void Play(const std::vector<std::string>& bodies) {
    WriteScene("Level1.json", 1, bodies);
    LoadAssets();
    manager = std::make_shared<SceneManager>();
    manager->RequestState(SceneState::Play);
    manager->ApplyStateChange();
    ship = Find("Ship");
    zone = Find("Gust") ? Find("Gust")->GetComponent<WindZone>() : nullptr;
  }
  // The loop's order as far as the zone is concerned: state change, clock, sound, the flag,
  // then "Update".
  void Frame(double seconds = 0.016) {
    manager->ApplyStateChange();
    now += static_cast<std::int64_t>(seconds * 1e9);
    clock->StartFrame();
    audio->Update();
    Platform::RenderAudio(static_cast<int>(seconds * 1000.0 + 0.5));
    refreshControllerBonus = true;
    BroadcastToAllObjects(&Message::Update);
  }
  void MoveShip(float y) { ship->GetTransform()->SetPosition(Vector2(0.0f, y)); }
  Platform::AudioChannel* Channel() { return zone->audioSource ? zone->audioSource->GetChannel() : nullptr; }
  bool Sounding() {
    Platform::AudioChannel* channel = Channel();
    return channel && channel->IsPlaying() && !channel->GetPaused();
  }
  static bool Logged(const std::string& line) {
    const Lines& log = Debug::GetSystemHistory();
    return std::find(log.begin(), log.end(), "[SYSTEM_DEBUG] " + line) != log.end();
  }

  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::int64_t now = 1'000'000'000;
  std::shared_ptr<SceneManager> manager;
  std::shared_ptr<GameObject> ship;
  std::shared_ptr<WindZone> zone;
};

TEST_F(WindSceneTest, StartFindsTheShipAndDressesTheParentsEmitter) {
  Play({ShipText(3), PillarText(), SmokeText(), ZoneText(", \"Size\": " + At(1.5f, 3))});
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(Logged("Ship"));
  EXPECT_TRUE(Logged("Emitter"));
  EXPECT_EQ(zone->ship, ship);
  ASSERT_NE(zone->parentTransform, nullptr);
  EXPECT_EQ(zone->parentTransform->GetGameObject(), Find("Pillar"));
  const std::shared_ptr<Emitter> smoke = Find("Smoke")->GetComponent<Emitter>();
  ASSERT_EQ(zone->particleSystem, smoke);
  EXPECT_FLOAT_EQ(smoke->boxSize.x, 2.25f) << "size.x squared";
  EXPECT_FLOAT_EQ(smoke->boxSize.y, 4.0f) << "kept";
  EXPECT_FLOAT_EQ(smoke->lifetime.x, 0.5f) << "0.25 times 1 and 2";
  EXPECT_FLOAT_EQ(smoke->lifetime.y, 1.0f);
  EXPECT_EQ(smoke->blendMode, MULTIPLY);
  EXPECT_EQ(smoke->baseStartColour, Colour(0.588f, 0.588f, 0.588f, 0.392f));
  EXPECT_EQ(smoke->endColour, Colour(0.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(zone->audioSource, nullptr);
  EXPECT_EQ(zone->audioSource, Find("Gust")->GetComponent<AudioSource>()) << "added to the zone's object";
  EXPECT_FLOAT_EQ(zone->audioSource->volume, 2.0f);
}

// What Start finds and logs when the scene lacks a piece: no ship, no parent (so no emitter
// search), a parent without an emitter, and a zone object that has a sound source already.
TEST_F(WindSceneTest, StartLogsWhatIsMissingAndUsesASoundSourceAlreadyThere) {
  struct Case {
    const char* what;
    std::vector<std::string> bodies;
    bool ship;
    bool emitter;
    float volume;
  };
  const std::string ownSource = ", {\"Name\": \"AudioSource\", \"Volume\": 0.7}";
  const Case cases[] = {
      {"no ship", {PillarText(), SmokeText(), ZoneText("")}, false, true, 2.0f},
      {"no parent", {ShipText(3), PillarText(), SmokeText(), ZoneText("", false)}, true, false, 2.0f},
      {"no emitter", {ShipText(3), PillarText(), ZoneText("")}, true, false, 2.0f},
      {"a source of its own", {ShipText(3), PillarText(), SmokeText(), ZoneText("", true, ownSource)}, true, true, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::ClearHistories();
    Play(c.bodies);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(Logged("Ship"), c.ship);
    EXPECT_EQ(Logged("Ship doesn't exist."), !c.ship);
    EXPECT_EQ(Logged("Emitter"), c.emitter);
    EXPECT_EQ(Logged("particle system doesn't exist."), !c.emitter);
    ASSERT_NE(zone->audioSource, nullptr);
    EXPECT_FLOAT_EQ(zone->audioSource->volume, c.volume);
    EXPECT_EQ(Find("Gust")->GetAllComponents().size(), 3u) << "transform, zone and one source";
    Frame();
    EXPECT_FALSE(Sounding()) << "nothing is inside";
    manager->RequestState(SceneState::Stop);
    manager->ApplyStateChange();
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
  }
}

TEST_F(WindSceneTest, TheShipInsideIsPushedWithTheWindSoundWhichPausesOutsideAndRestartsOnReentry) {
  Play({ShipText(3), PillarText(), SmokeText(), ZoneText(", \"Size\": " + At(1, 2))});
  ASSERT_NE(zone, nullptr);
  const std::shared_ptr<RigidBody> body = ship->GetComponent<RigidBody>();
  Frame();
  EXPECT_NEAR(body->velocity.y, 0.0545f, 1e-4f);
  ASSERT_TRUE(Sounding());
  EXPECT_EQ(zone->audioSource->GetClip()->name, WindZone::SoundName);
  EXPECT_TRUE(Channel()->GetLooping()) << "background music loops";
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_NEAR(body->velocity.y, 31 * 0.0545f, 31 * 1e-4f);
  const std::uint32_t played = Channel()->GetPositionMs();
  EXPECT_GT(played, 300u);

  MoveShip(9);
  Frame();
  ASSERT_NE(Channel(), nullptr);
  EXPECT_TRUE(Channel()->GetPaused()) << "left: paused";
  const float velocity = body->velocity.y;
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_FLOAT_EQ(body->velocity.y, velocity) << "no push outside";

  MoveShip(3);
  Frame();
  ASSERT_TRUE(Sounding());
  EXPECT_LT(Channel()->GetPositionMs(), played) << "the clip starts over";
}

// Destroying strips the ship of its components, its transform among them, at the end of the
// frame, while the zone still holds it.
TEST_F(WindSceneTest, AShipDestroyedInPlayIsOutsideFromTheNextFrame) {
  Play({ShipText(3), PillarText(), SmokeText(), ZoneText(", \"Size\": " + At(1, 2))});
  ASSERT_NE(zone, nullptr);
  Frame();
  ASSERT_TRUE(Sounding());
  objects->Destroy(ship);
  objects->FlushDestroyed();
  ASSERT_EQ(ship->GetTransform(), nullptr);
  Frame();
  ASSERT_NE(Channel(), nullptr);
  EXPECT_TRUE(Channel()->GetPaused());
  EXPECT_FALSE(zone->IsShipInside());
}

// The calm phase makes no inside test: a ship that leaves then keeps the sound playing until the
// next blowing phase finds it outside.
TEST_F(WindSceneTest, InTheCalmPhaseTheSoundKeepsItsState) {
  Play({ShipText(3), PillarText(), SmokeText(),
        ZoneText(", \"Interval\": true, \"Interval Duration\": 2.0, \"Wind Duration\": 3.0, \"Size\": " + At(1, 2))});
  ASSERT_NE(zone, nullptr);
  Frame(0.1);  // starts the blowing timer
  Frame(0.1);
  ASSERT_TRUE(Sounding());
  for (int frame = 0; frame < 22; ++frame) Frame(0.1);
  ASSERT_EQ(zone->windTimer.GetStatus(), Running) << "calm now";
  MoveShip(9);
  for (int frame = 0; frame < 10; ++frame) Frame(0.1);
  EXPECT_TRUE(Sounding()) << "nothing tests the ship while calm";
  for (int frame = 0; frame < 25; ++frame) Frame(0.1);
  ASSERT_NE(Channel(), nullptr);
  EXPECT_TRUE(Channel()->GetPaused()) << "the next blowing phase finds the ship outside";
}

}  // namespace
}  // namespace SceneTests
