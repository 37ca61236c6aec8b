/*
 * Checks which contact events a fixed step raises, in what order, and what the collision pass
 * leaves on the bodies. Tests place circles and boxes through the fixture, run one or more steps
 * and compare the probes' trace as a whole, so a missing, extra or reordered event fails. The
 * order follows the bodies as they were created: a body meets the colliders without a body first
 * and then the bodies after it, and in a pair the testing side is told first. Changing the
 * creation order in a test therefore changes its expected trace.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CollisionPassFixture.h"
#include "collision/ColliderManager.h"
#include "collision/PolygonCollider2D.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

class CollisionPassTest : public CollisionPassFixture {
protected:
  // What one 0.02 s step leaves of a velocity under the default damping of 0.5: 0.5^0.02 is about
  // 0.98623.
  const float damping = std::pow(0.5f, 0.02f);
};

// The ship has radius 0.5 and the zone reaches from -1 to 1. At x = 5 they are apart, at 1.2 the
// ship's edge is at 0.7 and overlaps, and at -3 its edge is at -2.5 and has left. Both values of
// isTrigger must give the same trace, because the zone has no body.
TEST_F(CollisionPassTest, ABodyCrossingAColliderWithoutABodyGetsTriggerEventsWhateverIsTriggerSays) {
  for (bool zoneIsTrigger : {true, false}) {
    const std::string how = zoneIsTrigger ? "trigger zone" : "solid zone";
    auto zone = Box("Zone", Vector2(), Vector2(2.0f, 2.0f));
    zone->isTrigger = zoneIsTrigger;
    auto ship = Circle("Ship", Vector2(5.0f, 0.0f));
    // With damping 1 the velocity is multiplied by exactly 1 at each step, so the later comparison
    // with -1 can be exact.
    BodyOf(ship)->damping = 1.0f;
    EXPECT_EQ(RefreshAndStep(), Trace{}) << how;
    MoveTo(ship, Vector2(1.2f, 0.0f));
    BodyOf(ship)->velocity = Vector2(-1.0f, 0.0f);
    EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerEnter Zone", "Zone:OnTriggerEnter Ship"})) << how;
    EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerStay Zone", "Zone:OnTriggerStay Ship"})) << how;
    EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerStay Zone", "Zone:OnTriggerStay Ship"})) << how;
    EXPECT_EQ(BodyOf(ship)->velocity, Vector2(-1.0f, 0.0f)) << how << ": never blocks";
    MoveTo(ship, Vector2(-3.0f, 0.0f));
    EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerExit Zone", "Zone:OnTriggerExit Ship"})) << how;
    EXPECT_EQ(RefreshAndStep(), Trace{}) << how;
    // Removes the first round's objects, so its zone cannot add events to the second round, which
    // reuses the same names.
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
  }
}

// Circles of radius 0.5 touch when their centres are less than 1 apart, so 0.8 overlaps and 3 does
// not. The normal points from Rock to Ship, and Rock's record carries it unflipped; only the names
// swap sides. An exit record holds no names, normal or points, so a handler cannot learn from it
// whom it parted from.
TEST_F(CollisionPassTest, TwoSolidBodiesGetCollisionEventsAndTheSecondRecordNamesItselfWithAsNormal) {
  auto ship = Circle("Ship", Vector2(5.0f, 0.0f));
  auto rock = Circle("Rock", Vector2());
  EXPECT_EQ(RefreshAndStep(), Trace{});
  MoveTo(ship, Vector2(0.8f, 0.0f));
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnCollisionEnter Ship/Rock normal (1, 0) points 2",
                                     "Rock:OnCollisionEnter Rock/Ship normal (1, 0) points 2"}));
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnCollisionStay Ship/Rock normal (1, 0) points 2",
                                     "Rock:OnCollisionStay Rock/Ship normal (1, 0) points 2"}));
  MoveTo(ship, Vector2(3.0f, 0.0f));
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnCollisionExit -/- normal (0, 0) points 0",
                                     "Rock:OnCollisionExit -/- normal (0, 0) points 0"}))
      << "the failed test's record";
  EXPECT_EQ(RefreshAndStep(), Trace{});
}

TEST_F(CollisionPassTest, ATriggerPairOfBodiesRaisesOnlyTriggerEventsAndExchangesNoImpulse) {
  auto ship = Circle("Ship", Vector2(0.8f, 0.0f));
  auto rock = Circle("Rock", Vector2());
  // One trigger in the pair is enough: Ship's collider stays solid, yet neither side gets a
  // collision event.
  rock->isTrigger = true;
  BodyOf(ship)->velocity = Vector2(-1.0f, 0.0f);
  BodyOf(ship)->damping = 1.0f;
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerEnter Rock", "Rock:OnTriggerEnter Ship"}));
  EXPECT_EQ(BodyOf(ship)->velocity, Vector2(-1.0f, 0.0f));
  EXPECT_EQ(BodyOf(rock)->velocity, Vector2());
  MoveTo(ship, Vector2(4.0f, 0.0f));
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerExit Rock", "Rock:OnTriggerExit Ship"}));
}

// Ball's left edge is at 0.9 and overlaps Crate, whose right edge is at 1. The first step adds an
// impulse of 4 and integrates it at once: -1 + 4 = 3, then damped. The second step still sees the
// overlap, because the volumes are unchanged, and so raises Stay, but it only damps again.
TEST_F(CollisionPassTest, TheWorkedContactPushesBothBodiesAtTheNextIntegrationAndAStalePassAddsNothing) {
  auto ball = Circle("Ball", Vector2(1.4f, 0.0f));
  auto crate = Box("Crate", Vector2(), Vector2(2.0f, 2.0f), true);
  BodyOf(ball)->velocity = Vector2(-1.0f, 0.0f);
  Refresh();
  playing = true;
  Frame(0.04);  // two steps on the volumes of one "Update"
  EXPECT_EQ(ContactProbe::TakeTrace(),
            (Trace{"Ball:OnCollisionEnter Ball/Crate normal (1, 0) points 1",
                   "Crate:OnCollisionEnter Crate/Ball normal (1, 0) points 1",
                   "Ball:OnCollisionStay Ball/Crate normal (1, 0) points 1",
                   "Crate:OnCollisionStay Crate/Ball normal (1, 0) points 1"}));
  // The second step adds nothing: the bodies part by then.
  EXPECT_NEAR(BodyOf(ball)->velocity.x, 3.0f * damping * damping, 1e-5f);
  // Crate starts at rest and takes the opposite push with inverse mass 1: -4 damped twice, about
  // -3.891.
  EXPECT_NEAR(BodyOf(crate)->velocity.x, -4.0f * damping * damping, 1e-5f);
}

TEST_F(CollisionPassTest, TheWorkedContactLeavesFourUnitsOfImpulseEachWayForTheNextIntegration) {
  auto ball = Circle("Ball", Vector2(1.4f, 0.0f));
  auto crate = Box("Crate", Vector2(), Vector2(2.0f, 2.0f), true);
  BodyOf(ball)->velocity = Vector2(-1.0f, 0.0f);
  physics->stepMode = true;  // joins the bodies without a step
  playing = true;
  // This frame must run while playing, or the bodies would stay pending and the direct call to
  // ResolveCollisions would find no pair.
  Frame(0.02);
  Refresh();
  physics->ResolveCollisions();
  // Matches five solver passes of 0.8 each, as ManifoldTest works out for the same contact.
  // Calling ResolveCollisions directly leaves the impulse visible, where a whole step would have
  // integrated and cleared it.
  EXPECT_EQ(BodyOf(ball)->impulse, Vector2(4.0f, 0.0f));
  EXPECT_EQ(BodyOf(crate)->impulse, Vector2(-4.0f, 0.0f));
  BodyOf(ball)->Integrate(0.02f);
  // -1 + 4 = 3, damped once, about 2.959.
  EXPECT_FLOAT_EQ(BodyOf(ball)->velocity.x, 3.0f * damping);
  physics->stepMode = false;
}

TEST_F(CollisionPassTest, ABoxTestingACircleHasNoPointsSoThePairRaisesEventsButIsNotResolved) {
  // Crate is created before Ball, so the box does the testing. With the same geometry the other
  // way round, the worked contact above reports one point and is resolved.
  auto crate = Box("Crate", Vector2(), Vector2(2.0f, 2.0f), true);
  auto ball = Circle("Ball", Vector2(1.4f, 0.0f));
  BodyOf(ball)->velocity = Vector2(-1.0f, 0.0f);
  EXPECT_EQ(RefreshAndStep(), (Trace{"Crate:OnCollisionEnter Crate/Ball normal (0, 0) points 0",
                                     "Ball:OnCollisionEnter Ball/Crate normal (0, 0) points 0"}));
  EXPECT_TRUE(physics->GetManifolds().empty());
  EXPECT_EQ(BodyOf(crate)->velocity, Vector2());
  // The velocity is damped and nothing else: without points there is no manifold, hence no impulse
  // to turn the ball round.
  EXPECT_FLOAT_EQ(BodyOf(ball)->velocity.x, -damping);
  const auto lines = SystemLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[SYSTEM_DEBUG] Collided"), 1) << "one line per box contact per step";
}

TEST_F(CollisionPassTest, OneStepSendsEveryEventInPassOrderBeforeAnyBodyMoves) {
  // P touches zone Z1 and body Q; Q touches zone Z2; R touches nothing and moves.
  auto p = Circle("P", Vector2());
  // The zones are created out of order on purpose for the trace: Z2 comes before Z1, yet P's
  // events with Z1 come first because P is the first body. P spans -0.5 to 0.5, Q 0.4 to 1.4, Z1
  // -1.3 to -0.3 and Z2 1.3 to 2.3, so exactly three pairs overlap.
  auto z2 = Box("Z2", Vector2(1.8f, 0.0f), Vector2(1.0f, 1.0f));
  auto q = Circle("Q", Vector2(0.9f, 0.0f));
  auto z1 = Box("Z1", Vector2(-0.8f, 0.0f), Vector2(1.0f, 1.0f));
  auto r = Circle("R", Vector2(10.0f, 0.0f));
  BodyOf(r)->velocity = Vector2(0.0f, 1.0f);
  std::vector<float> heightsOfR;
  for (const std::shared_ptr<Collider2D>& collider : std::vector<std::shared_ptr<Collider2D>>{p, q, z1, z2})
    ProbeOf(collider)->onEvent = [&heightsOfR, r](const std::string&) {
      // R moves at 1 unit a second, so an event sent after integration would read 0.02 here
      // instead of 0.
      heightsOfR.push_back(r->GetTransform()->GetPosition().y);
    };
  EXPECT_EQ(RefreshAndStep(), (Trace{"P:OnTriggerEnter Z1", "Z1:OnTriggerEnter P",
                                     "P:OnCollisionEnter P/Q normal (-1, 0) points 2",
                                     "Q:OnCollisionEnter Q/P normal (-1, 0) points 2", "Q:OnTriggerEnter Z2",
                                     "Z2:OnTriggerEnter Q"}));
  // Six entries, one for each event in the trace above. The check below shows that R did move in
  // that same step, so the zeros are not those of a step that never integrated.
  EXPECT_EQ(heightsOfR, std::vector<float>(6, 0.0f));
  EXPECT_GT(r->GetTransform()->GetPosition().y, 0.0f);
}

// Everything here overlaps something, yet Ball and Buoy are the one pair that raises events. The
// static pair is skipped, and so are a polygon collider and a body with no collider.
TEST_F(CollisionPassTest, PairsThatAreNeverTested) {
  // Two static bodies touching each other.
  auto wall = Circle("Wall", Vector2());
  auto floor = Circle("Floor", Vector2(0.5f, 0.0f));
  BodyOf(wall)->SetStatic();
  BodyOf(floor)->SetStatic();
  // A ball in a buoy zone, beside a polygon body and a body without a collider on the same spot.
  auto ball = Circle("Ball", Vector2(20.0f, 0.0f));
  auto polygon = std::make_shared<PolygonCollider2D>();
  auto polygonObject = Probed("Polygon", Vector2(20.0f, 0.0f), Vector2(1.0f, 1.0f));
  polygonObject->AddComponent(std::static_pointer_cast<Collider2D>(polygon));
  BodyOn(polygonObject);
  auto drifter = Body("Drifter", Vector2(20.0f, 0.0f));
  drifter->velocity = Vector2(1.0f, 0.0f);
  // Buoy gives Ball a pair that must work, so the silence of the others cannot come from a pass
  // that did nothing. It also overlaps the polygon, which still raises no event.
  Circle("Buoy", Vector2(20.0f, 0.0f), false);
  for (int step = 0; step < 2; ++step)
    EXPECT_EQ(RefreshAndStep(), (Trace{step == 0 ? "Ball:OnTriggerEnter Buoy" : "Ball:OnTriggerStay Buoy",
                                       step == 0 ? "Buoy:OnTriggerEnter Ball" : "Buoy:OnTriggerStay Ball"}));
  EXPECT_GT(drifter->GetTransform()->GetPosition().x, 20.0f) << "a body without a collider is still integrated";
}

TEST_F(CollisionPassTest, AColliderDisabledWhileTouchingGetsNoExitAndResumesWithAStay) {
  auto ship = Circle("Ship", Vector2(0.8f, 0.0f));
  auto rock = Circle("Rock", Vector2());
  auto zone = Box("Zone", Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f));
  // Two events for Ship and Zone and two for Ship and Rock. Rock merely reaches Zone's edge at x =
  // 0.5, and that raises nothing.
  EXPECT_EQ(RefreshAndStep().size(), 4u);
  // Disabling keeps the memory of the contact: no exit is sent now, and enabling it again
  // continues with Stay, not Enter. Handlers that pair each Enter with an Exit have to allow for
  // this.
  ship->SetEnabled(false);
  EXPECT_EQ(RefreshAndStep(), Trace{});
  ship->SetEnabled(true);
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerStay Zone", "Zone:OnTriggerStay Ship",
                                     "Ship:OnCollisionStay Ship/Rock normal (1, 0) points 2",
                                     "Rock:OnCollisionStay Rock/Ship normal (1, 0) points 2"}));
}

TEST_F(CollisionPassTest, CollidersOnAPrefabTemplateTakePartInNoTest) {
  // A template made from a live object can keep its collider listed.
  auto ship = Circle("Ship", Vector2());
  auto zone = Box("Zone", Vector2(), Vector2(2.0f, 2.0f));
  auto rock = Circle("Rock", Vector2(0.5f, 0.0f));
  // Zone has no body and Rock has one, so both kinds of pair are covered. The flags are set after
  // the colliders were attached, so the pass itself has to skip them.
  zone->GetGameObject()->SetHideFlags(PrefabTemplate);
  rock->GetGameObject()->SetHideFlags(PrefabTemplate);
  EXPECT_EQ(RefreshAndStep(), Trace{});
}

TEST_F(CollisionPassTest, AHandlerRemovingABodyDuringThePassLeavesTheWalkSound) {
  auto a = Circle("A", Vector2());
  auto b = Circle("B", Vector2(0.4f, 0.0f));
  auto c = Circle("C", Vector2(0.8f, 0.0f));
  // This pointer keeps the body alive after the handler detaches it, so its impulse can still be
  // read at the end.
  auto bodyB = BodyOf(b);
  BodyOf(a)->velocity = Vector2(1.0f, 0.0f);
  ProbeOf(a)->onEvent = [&bodyB](const std::string& event) {
    // A gets a second Enter, for C. By then bodyB has no object, and without this test the call
    // below would go through null.
    if (event != "OnCollisionEnter" || !bodyB->GetGameObject()) return;
    bodyB->GetGameObject()->RemoveComponent(std::static_pointer_cast<Component>(bodyB));
  };
  // B still gets its half of the first pair although it was removed during A's half. B and C
  // overlap too, at 0.4 apart, but B is gone before its turn as the testing body.
  EXPECT_EQ(RefreshAndStep(), (Trace{"A:OnCollisionEnter A/B normal (-1, 0) points 2",
                                     "B:OnCollisionEnter B/A normal (-1, 0) points 2",
                                     "A:OnCollisionEnter A/C normal (-1, 0) points 2",
                                     "C:OnCollisionEnter C/A normal (-1, 0) points 2"}));
  EXPECT_EQ(BodyNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(bodyB->impulse, Vector2()) << "the pair whose handler removed B is not resolved";
  EXPECT_GT(BodyOf(c)->velocity.x, 0.0f) << "A and C are resolved";
}

TEST_F(CollisionPassTest, CollidersAttachedOrDetachedByAHandlerDoNotChangeThePassesWalk) {
  auto ship = Circle("Ship", Vector2());
  auto first = Box("First", Vector2(0.5f, 0.0f), Vector2(1.0f, 1.0f));
  auto second = Box("Second", Vector2(-0.5f, 0.0f), Vector2(1.0f, 1.0f));
  std::shared_ptr<BoxCollider2D> third;
  std::shared_ptr<RigidBody> lateBody;
  ProbeOf(first)->onEvent = [&](const std::string& event) {
    // Testing third makes the changes happen once, since the handler runs again on later events.
    if (event != "OnTriggerEnter" || third) return;
    // Second overlaps Ship and has not been reached yet, so detaching it here must remove its
    // events from this pass.
    second->GetGameObject()->RemoveComponent(std::static_pointer_cast<Component>(second));
    third = Box("Third", Vector2(), Vector2(1.0f, 1.0f));
    // Gives Third its volumes at once. Its silence in this pass then comes from the walk leaving
    // out late arrivals and not from volumes that were never built.
    third->Update();
    lateBody = Body("Late", Vector2());
  };
  Refresh();
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerEnter First", "First:OnTriggerEnter Ship"}));
  // A body attached during the pass waits in the pending list until a later step takes it in.
  EXPECT_EQ(physics->GetPendingBodies(), BodyList{lateBody});
  EXPECT_EQ(RefreshAndStep(), (Trace{"Ship:OnTriggerStay First", "First:OnTriggerStay Ship",
                                     "Ship:OnTriggerEnter Third", "Third:OnTriggerEnter Ship"}));
}

TEST_F(CollisionPassTest, AColliderListedTwiceAndDetachedOnceIsPassedOver) {
  auto ship = Circle("Ship", Vector2());
  auto zone = Box("Zone", Vector2(), Vector2(2.0f, 2.0f));
  auto owner = zone->GetGameObject();
  // The second attach lists the collider twice, and the removal takes out one entry and clears its
  // owner. What remains is a listed collider without an object, which the pass must skip before
  // reading from the owner.
  owner->AddComponent(std::static_pointer_cast<Collider2D>(zone));
  owner->RemoveComponent(std::static_pointer_cast<Component>(zone));
  const ColliderList& listed = ColliderManager::GetColliders();
  // These are assertions because the empty trace below would prove nothing if the leftover entry
  // were not there.
  ASSERT_EQ(std::count(listed.begin(), listed.end(), zone), 1);
  ASSERT_FALSE(zone->GetGameObject());
  EXPECT_EQ(RefreshAndStep(), Trace{});
}

}  // namespace
}  // namespace PhysicsTests
