/*
 * Checks how the static wind bonus follows the number of connected pads. Each test raises the
 * refresh flag, updates a zone once and reads the static bonus and count back. These statics
 * outlive a test, so the fixture zeroes them before and after.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "game/WindZone.h"
#include "input/ControllerManager.h"
#include "runtime/ControllerBonusRefresh.h"

namespace {

using namespace VorrelEngine;

// The engine's controller manager with one to four virtual pads connected; each frame's flag is
// set as the main loop sets it, and a zone with no ship only recounts.
class WindZoneBonus : public InputTests::WithVirtualPad {
protected:
  void SetUp() override {
    WithVirtualPad::SetUp();
    // The skip in the base fixture does not leave this override, so it has to return by itself.
    if (IsSkipped()) return;
    controllers->Initialise();
    WindZone::controllerBonus = 0.0f;
    WindZone::controllerCount = 0;
  }
  void TearDown() override {
    refreshControllerBonus = false;
    WindZone::controllerBonus = 0.0f;
    WindZone::controllerCount = 0;
    WithVirtualPad::TearDown();
  }
  float BonusAfterAFrame() {
    refreshControllerBonus = true;
    zone.Update();
    return WindZone::controllerBonus;
  }

  std::shared_ptr<ControllerManager> controllers = ControllerManager::GetControllerManager();
  WindZone zone;
};

TEST_F(WindZoneBonus, GrowsWithTheNumberOfConnectedPads) {
  const float expected[] = {0.0906f, 0.3625f, 0.6055f, 0.8156f};
  for (int pads = 1; pads <= 4; ++pads) {
    // The fixture has attached the first pad already; only pads two to four are added here.
    if (pads > 1) {
      ASSERT_GE(Attach(), 0);
    }
    ASSERT_EQ(controllers->GetConnectedCount(), pads);
    EXPECT_NEAR(BonusAfterAFrame(), expected[pads - 1], 1e-4f) << pads << " pads";
    EXPECT_EQ(WindZone::controllerCount, pads);
  }
}

TEST_F(WindZoneBonus, APadArrivingMidFrameCountsFromTheNextFrame) {
  EXPECT_NEAR(BonusAfterAFrame(), 0.0906f, 1e-4f);
  ASSERT_GE(Attach(), 0);
  // The flag is not raised again, so the second pad leaves the bonus as it was.
  zone.Update();
  EXPECT_NEAR(WindZone::controllerBonus, 0.0906f, 1e-4f) << "the frame's recount is done";
  EXPECT_NEAR(BonusAfterAFrame(), 0.3625f, 1e-4f);
}

}  // namespace
