#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KethraRun.h"
#include "object/PlayState.h"
#include "runtime/Application.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "vorrelengine/SceneApi.h"

namespace {

using namespace VorrelEngine;
using KethraTests::KethraRun;
using RuntimeTests::Fact;
using TestSupport::EndGlChild;

constexpr int FramesPlayed = 300;

// Start-up as the game does it, then the scene, changed to the way a script changes it, played
// for its frames; the child records every fault line as it goes.
void PlaysWithoutAFaultLine(int buildIndex, const std::string& name) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        // A change asked for in frame 1 loads at the start of frame 3.
        const int loadedBy = buildIndex == 1 ? 0 : 2;
        const int last = loadedBy + FramesPlayed;
        RuntimeTests::StepFrames(last, [&](int frame) {
          if (frame == 1 && buildIndex != 1) LoadScene(buildIndex);
          if (frame % 50 == 0) KethraTests::RecordFaults();
          if (frame == loadedBy + 1) Fact("first scene", SceneManager::GetSceneManager()->GetCurrentScene()->name);
          if (frame == last) Fact("playing at the end", playing);
        });
        MainLoop();
        KethraTests::RecordFaults();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");

  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["first scene"], name);
  EXPECT_EQ(facts["playing at the end"], "true") << "a script error stops play";
  EXPECT_EQ(run.Faults(), std::vector<std::string>());
  EXPECT_EQ(KethraTests::FaultLines(run.Program().Lines("LogHistory/SystemDebugLog.txt")), std::vector<std::string>());
  EXPECT_EQ(KethraTests::FaultLines(run.Program().Lines("LogHistory/SystemErrorLog.txt")), std::vector<std::string>());
}

TEST(KethraLoads, TheMenuPlaysWithoutAFaultLine) { PlaysWithoutAFaultLine(1, "Menu.json"); }
TEST(KethraLoads, TheLevelPlaysWithoutAFaultLine) { PlaysWithoutAFaultLine(2, "Level.json"); }
TEST(KethraLoads, TheResultPlaysWithoutAFaultLine) { PlaysWithoutAFaultLine(3, "Result.json"); }

}  // namespace
