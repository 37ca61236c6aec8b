/*
 * Drives a wind zone against a ship with a rigid body: when the ship counts as inside the band,
 * how much velocity a frame adds, how interval mode alternates, and what Start, JSON storage and
 * cloning do. Time is faked: Frame advances the clock, raises the refresh flag and calls the
 * zone's Update, so a test decides exactly how much time passes. The controller bonus and count
 * are static members of the zone class and the refresh flag is a global, so the fixture resets
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioSource.h"
#include "game/WindZone.h"
#include "graphics/particles/Emitter.h"
#include "object/ObjectFixture.h"
#include "physics/RigidBody.h"
#include "runtime/ControllerBonusRefresh.h"
#include "support/JsonTestSupport.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace {

// A parent at (2, -1) with the zone on its child, and a ship with a body; the frame clock is
// driven by the test, 16 ms a frame at time scale 1. No controller is connected.
class WindZoneTest : public ObjectTests::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    frameRateControllerHolder = clock;
    // The clock reads `now`, in nanoseconds, through a lambda that captures this fixture. TearDown
    // has to replace it before the fixture is gone.
    clock->SetClockSource([this] { return now; });
    clock->SetTimeScale(1.0);
    // Makes the fake time the starting point, so that the first Frame is not measured against a
    // reading from another source.
    clock->StartFrame();
    parent = MakeObject("Pillar");
    parent->GetTransform()->SetPosition(Vector2(2.0f, -1.0f));
    auto zoneObject = MakeObject("Zone");
    Parent(*zoneObject, *parent);
    zone = std::make_shared<WindZone>();
    zoneObject->AddComponent(std::static_pointer_cast<Component>(zone));
    // With this size the band reaches 4 x 2 = 8 units ahead and 2 x 1 = 2 units to either side;
    // the distances in the tests below are chosen around these limits.
    zone->size = Vector2(1.0f, 2.0f);
    zone->strength = 10.0f;
    ship = MakeObject("Ship");
    body = std::make_shared<RigidBody>();
    ship->AddComponent(std::static_pointer_cast<Component>(body));
    // The fixture does not call Start, so the zone is handed its references directly.
    zone->ship = ship;
    zone->parentTransform = parent->GetTransform();
    WindZone::controllerBonus = 0.0f;
    // A stored count of 0 differs from the 1 that a frame without controllers yields, so the first
    // flagged update computes the bonus.
    WindZone::controllerCount = 0;
    refreshControllerBonus = false;
  }
  void TearDown() override {
    refreshControllerBonus = false;
    WindZone::controllerBonus = 0.0f;
    WindZone::controllerCount = 0;
    clock->SetClockSource({});
    frameRateControllerHolder.reset();
    ObjectFixture::TearDown();
  }

  // Places the ship `ahead` along the zone's up direction from the parent, `side` across it.
  void PlaceShip(float ahead, float side) {
    // Working along the zone's own axes keeps a case in the same place relative to the band at any
    // rotation. Unrotated, 3 ahead and 1.5 across from the parent at (2, -1) is (3.5, 2).
    const std::shared_ptr<Transform> own = zone->GetTransform();
    const Vector2 at = parent->GetTransform()->GetPosition() + own->GetUp() * ahead + own->GetRight() * side;
    ship->GetTransform()->SetPosition(at);
  }
  // One frame of `seconds`, the flag set as the main loop sets it, then the zone's update.
  void Frame(double seconds = 0.016) {
    // The time has to move before StartFrame, which measures the frame, and the flag has to be up
    // before Update, which lowers it again. The default of 0.016 s adds 16,000,000 ns.
    now += static_cast<std::int64_t>(seconds * 1e9);
    clock->StartFrame();
    refreshControllerBonus = true;
    zone->Update();
  }

  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::int64_t now = 1'000'000'000;
  std::shared_ptr<GameObject> parent;
  std::shared_ptr<GameObject> ship;
  std::shared_ptr<RigidBody> body;
  std::shared_ptr<WindZone> zone;
};

TEST_F(WindZoneTest, TheBandRunsFourSizeYAheadOfTheParentAndTwoSizeXToEitherSide) {
  struct Case {
    float rotation;
    float ahead;
    float side;
    bool inside;
  };
  // Ahead, 7.9 lies within the limit of 8 and 9 beyond it; across, 1.5 lies within 2 and 2.5
  // beyond. Level with the parent still counts as inside, half a unit behind does not. The rotated
  // rows show that the band turns with the zone.
  const Case cases[] = {
      {0, 3, 1.5f, true},   {0, 3, -1.5f, true}, {0, 7.9f, 0, true},  {0, 0, 0, true},
      {0, 9, 0, false},     {0, 3, 2.5f, false}, {0, 3, -2.5f, false}, {0, -0.5f, 0, false},
      {0, -3, 1.5f, false}, {35, 3, 1.5f, true}, {35, 9, 0, false},   {35, 3, 2.5f, false},
      {35, -1, 0, false},   {-120, 3, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << ", " << c.ahead << " ahead, " << c.side
                                      << " to the side");
    // Rotate first: PlaceShip reads the zone's axes to find the position.
    zone->GetTransform()->SetRotation(c.rotation);
    PlaceShip(c.ahead, c.side);
    EXPECT_EQ(zone->IsShipInside(), c.inside);
    // IsShipInside also refreshes the zone's direction, and does so for the rows where the ship is
    // outside too.
    const Vector2 up = zone->GetTransform()->GetUp().GetNormalized();
    EXPECT_NEAR(zone->direction.x, up.x, 1e-6f) << "the direction is the zone's up";
    EXPECT_NEAR(zone->direction.y, up.y, 1e-6f);
  }
}

TEST_F(WindZoneTest, WithoutAShipAParentOrAShipTransformTheShipIsOutside) {
  PlaceShip(3, 0);
  // Proves the ship starts inside, so the first false below can only come from the missing parent.
  ASSERT_TRUE(zone->IsShipInside());
  zone->parentTransform.reset();
  EXPECT_FALSE(zone->IsShipInside());
  // Put back so that the next check depends on the ship's missing transform alone.
  zone->parentTransform = parent->GetTransform();
  // A ship destroyed in play loses its components, its transform among them, at the end of that
  // frame; the zone still holds it.
  ship->RemoveAllComponents();
  EXPECT_FALSE(zone->IsShipInside());
  // The whole update has to cope with such a ship as well. The fixture still holds the body, so
  // its velocity can be read after the removal.
  Frame();
  EXPECT_EQ(body->velocity, Vector2(0.0f, 0.0f));
  zone->ship.reset();
  EXPECT_FALSE(zone->IsShipInside());
}

TEST_F(WindZoneTest, InsideTheShipGainsDirectionTimesStrengthTimesBonusPlusMultiplierEachFrame) {
  PlaceShip(3, 0);
  Frame();
  EXPECT_NEAR(WindZone::controllerBonus, 0.0906f, 1e-4f) << "no controller counts as one";
  EXPECT_FALSE(refreshControllerBonus) << "the zone took the frame's flag";
  // Up is (0, 1), strength 10, bonus 0.0906, the default multiplier 0.25 and the frame 0.016 s: 10
  // x (0.0906 + 0.25) x 0.016 = 0.0545.
  EXPECT_NEAR(body->velocity.y, 0.0545f, 1e-4f);
  EXPECT_NEAR(body->velocity.x, 0.0f, 1e-6f);
  Frame();
  EXPECT_NEAR(body->velocity.y, 2 * 0.0545f, 2e-4f);

  clock->SetTimeScale(0.5);
  Frame();
  // Two full frames and one at half speed make 2.5 times a single push.
  EXPECT_NEAR(body->velocity.y, 2.5f * 0.0545f, 2e-4f) << "the frame delta is scaled";
  clock->SetTimeScale(1.0);

  PlaceShip(9, 0);
  const Vector2 before = body->velocity;
  Frame();
  EXPECT_EQ(body->velocity, before) << "outside: no push";
}

TEST_F(WindZoneTest, AShipWithoutABodyIsNotPushedButTheInsideTestGoesOn) {
  // The zone keeps its ship and the ship its transform, which is what the inside test needs; only
  // the push has nothing to act on.
  ship->RemoveComponent(body);
  PlaceShip(3, 0);
  Frame();
  EXPECT_TRUE(zone->IsShipInside());
}

TEST_F(WindZoneTest, TheBonusIsRecomputedOnlyWhenTheCountChangesAndOnlyByTheFirstZoneOfAFrame) {
  WindZone::controllerCount = 1;
  // A marker: as long as 5 survives, nothing has recomputed the bonus.
  WindZone::controllerBonus = 5.0f;  // a value no count gives
  Frame();
  EXPECT_FLOAT_EQ(WindZone::controllerBonus, 5.0f) << "the count is still one";

  WindZone::controllerCount = 3;
  // This zone has no ship and no parent, yet its update still refreshes the bonus that the zones
  // share. First the lowered flag alone holds it back, as the stored count of 3 no longer matches.
  auto second = std::make_shared<WindZone>();
  refreshControllerBonus = false;
  second->Update();
  EXPECT_FLOAT_EQ(WindZone::controllerBonus, 5.0f) << "the flag was taken earlier in the frame";
  refreshControllerBonus = true;
  second->Update();
  EXPECT_NEAR(WindZone::controllerBonus, 0.0906f, 1e-4f);
  EXPECT_EQ(WindZone::controllerCount, 1);

  // The entry at n - 1 belongs to n controllers, and 0 shares the first entry with 1.
  const float expected[] = {0.0906f, 0.3625f, 0.6055f, 0.8156f};
  for (int n = 0; n <= 4; ++n) EXPECT_NEAR(WindZone::BonusFor(n), expected[n < 1 ? 0 : n - 1], 1e-4f) << n;
}

// Interval mode: blowing for "Interval Duration" 2 s, calm for "Wind Duration" 3 s, over
// frames of 0.1 s; the first frame only starts the blowing timer.
TEST_F(WindZoneTest, IntervalsBlowForTheIntervalDurationThenStayCalmForTheWindDuration) {
  zone->interval = true;
  zone->intervalDuration = 2.0f;
  zone->windDuration = 3.0f;
  PlaceShip(3, 0);
  std::string pushed;  // one mark per frame: '+' pushed, '.' not
  // 90 frames make 9 s: one frame to start, about 20 of wind, about 31 of calm and about 20 of
  // wind again end near frame 72, which leaves room to see the second calm begin.
  for (int frame = 0; frame < 90; ++frame) {
    const float before = body->velocity.y;
    Frame(0.1);
    // Nothing else in this test changes the body's velocity, so a rise within a frame means the
    // zone pushed.
    pushed += body->velocity.y > before ? '+' : '.';
  }
  // The search starts at 1 because frame 0 is a '.' of its own, without being part of a calm
  // phase.
  const std::size_t firstCalm = pushed.find('.', 1);
  ASSERT_NE(firstCalm, std::string::npos) << pushed;
  const std::size_t again = pushed.find('+', firstCalm);
  ASSERT_NE(again, std::string::npos) << pushed;
  EXPECT_EQ(pushed[0], '.') << pushed;
  // Frame 0 did not push, hence the - 1; 2 s at 0.1 s a frame make 20 pushes, give or take one for
  // rounding in the timers.
  EXPECT_NEAR(static_cast<double>(firstCalm - 1), 20.0, 1.0) << "2 s of pushes: " << pushed;
  EXPECT_NEAR(static_cast<double>(again - firstCalm), 31.0, 2.0) << "3 s calm, then a frame to restart: " << pushed;
  const std::size_t secondCalm = pushed.find('.', again);
  ASSERT_NE(secondCalm, std::string::npos) << pushed;
  // This phase is counted from its first push, so nothing is subtracted here.
  EXPECT_NEAR(static_cast<double>(secondCalm - again), static_cast<double>(firstCalm - 1), 1.0)
      << "the next blowing phase is as long: " << pushed;
}

// Start dresses the first emitter among the parent's direct children, inactive ones included:
// the lifetime's x is 0.25 times 1, 2, ..., k - 1 for k = size.y truncated.
TEST_F(WindZoneTest, StartSetsTheEmittersLifetimeFromTheSizeAndItsBlendAndColours) {
  struct Case {
    float sizeY;
    float lifetimeX;
  };
  // A size.y of 4.0 gives 0.25 x 1 x 2 x 3 = 1.5, and 5.5 truncates to 5 and gives 0.25 x 1 x 2 x
  // 3 x 4 = 6. For 0.5 and 1.5 there is nothing to multiply and for 2.9 only a 1, so these three
  // stay at 0.25.
  const Case cases[] = {{0.5f, 0.25f}, {1.5f, 0.25f}, {2.9f, 0.25f}, {3.0f, 0.5f}, {4.0f, 1.5f}, {5.5f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeY);
    auto smoke = MakeObject("Smoke");
    Parent(*smoke, *parent);
    smoke->SetActive(false, true);
    auto emitter = std::make_shared<Emitter>();
    // The blend mode, the lifetime and the box's width start with values other than those expected
    // after Start, so a field left alone would show. The box's height is the one that has to stay
    // at 4.
    emitter->blendMode = ADDITION;
    emitter->boxSize = Vector2(7.0f, 4.0f);
    emitter->lifetime = Vector2(7.0f, 7.0f);
    smoke->AddComponent(std::static_pointer_cast<Component>(emitter));
    // This zone is on no object; Start reaches the emitter through parentTransform alone.
    auto fresh = std::make_shared<WindZone>();
    fresh->size = Vector2(3.0f, c.sizeY);
    fresh->parentTransform = parent->GetTransform();
    fresh->ship = ship;
    fresh->audioSource = std::make_shared<AudioSource>();  // not looked for again
    fresh->Start();
    EXPECT_EQ(fresh->particleSystem, emitter);
    EXPECT_FLOAT_EQ(emitter->lifetime.x, c.lifetimeX);
    EXPECT_FLOAT_EQ(emitter->lifetime.y, 1.0f);
    EXPECT_FLOAT_EQ(emitter->boxSize.x, 9.0f) << "size.x squared";
    EXPECT_FLOAT_EQ(emitter->boxSize.y, 4.0f);
    EXPECT_EQ(emitter->blendMode, MULTIPLY);
    EXPECT_EQ(emitter->baseStartColour, Colour(0.588f, 0.588f, 0.588f, 0.392f));
    EXPECT_EQ(emitter->endColour, Colour(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Emitter");
    // The bare object stays a child of the parent. Without its emitter, the next row's search goes
    // on to that row's own.
    smoke->RemoveAllComponents();
  }
}

TEST_F(WindZoneTest, StoresItsSettingsInOrderAndReadsThemBack) {
  WindZone written;
  written.interval = true;
  written.lerp = true;
  written.size = Vector2(1.5f, 3.0f);
  written.direction = Vector2(0.0f, 1.0f);
  written.velocity = Vector2(4.0f, 5.0f);
  written.strength = 12.0f;
  written.windDuration = 3.0f;
  written.intervalDuration = 2.0f;
  written.strengthMultiplier = 0.5f;
  const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    written.Serialize(writer);
    writer.EndObject();
  });
  std::size_t last = text.find("\"Hide Flags\"");
  for (const char* key : {"Interval", "Lerp", "Size", "Direction", "Velocity", "Strength", "Wind Duration",
                          "Interval Duration", "Strength Multiplier"}) {
    // The closing quote is part of the search, so "Interval" cannot match "Interval Duration", nor
    // "Strength" match "Strength Multiplier".
    const std::size_t at = text.find(std::string("\"") + key + "\"", last);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }

  WindZone read;
  TestSupport::JsonInput input(text);
  ASSERT_TRUE(input.Step());
  while (input.Step() && !input.Handler().IsType("EndObject"))
    ASSERT_TRUE(read.Deserialize(input.Reader(), input.Stream(), input.Handler())) << input.Handler().text;
  EXPECT_TRUE(read.interval);
  EXPECT_TRUE(read.lerp);
  EXPECT_EQ(read.size, Vector2(1.5f, 3.0f));
  EXPECT_EQ(read.direction, Vector2(0.0f, 1.0f));
  EXPECT_EQ(read.velocity, Vector2(4.0f, 5.0f));
  EXPECT_FLOAT_EQ(read.strength, 12.0f);
  EXPECT_FLOAT_EQ(read.windDuration, 3.0f);
  EXPECT_FLOAT_EQ(read.intervalDuration, 2.0f);
  EXPECT_FLOAT_EQ(read.strengthMultiplier, 0.5f);
}

TEST_F(WindZoneTest, ACloneKeepsTheSettingsButNotTheVelocityReferencesOrTimers) {
  zone->interval = true;
  zone->lerp = true;
  zone->direction = Vector2(0.0f, 1.0f);
  zone->velocity = Vector2(4.0f, 5.0f);
  zone->windDuration = 3.0f;
  zone->intervalDuration = 2.0f;
  zone->strengthMultiplier = 0.5f;
  zone->soundPlaying = true;
  // The timer gets a duration and is started, so a clone that copied it would differ from a new
  // one in both status and duration.
  zone->intervalTimer.SetTimerDuration(2.0f);
  zone->intervalTimer.Start();
  zone->SetEnabled(false);
  auto copy = std::dynamic_pointer_cast<WindZone>(zone->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "WindZone");
  EXPECT_NE(copy->GetObjectID(), zone->GetObjectID());
  EXPECT_TRUE(copy->interval);
  EXPECT_TRUE(copy->lerp);
  EXPECT_EQ(copy->size, Vector2(1.0f, 2.0f));
  EXPECT_EQ(copy->direction, Vector2(0.0f, 1.0f));
  EXPECT_EQ(copy->velocity, Vector2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(copy->strength, 10.0f);
  EXPECT_FLOAT_EQ(copy->windDuration, 3.0f);
  EXPECT_FLOAT_EQ(copy->intervalDuration, 2.0f);
  EXPECT_FLOAT_EQ(copy->strengthMultiplier, 0.5f);
  EXPECT_EQ(copy->ship, nullptr);
  EXPECT_EQ(copy->parentTransform, nullptr);
  EXPECT_EQ(copy->particleSystem, nullptr);
  EXPECT_EQ(copy->audioSource, nullptr);
  EXPECT_FALSE(copy->soundPlaying);
  EXPECT_EQ(copy->intervalTimer.GetStatus(), NotStarted);
  EXPECT_FLOAT_EQ(copy->intervalTimer.duration, 0.0f);
  EXPECT_TRUE(copy->IsEnabled());
  WindZone fresh;
  // A new zone starts at 0.25, so the clone's 0.5 above came from its source and not from the
  // constructor.
  EXPECT_FLOAT_EQ(fresh.strengthMultiplier, 0.25f);
  EXPECT_STREQ(fresh.GetTypeName(), "WindZone");
}

}  // namespace
