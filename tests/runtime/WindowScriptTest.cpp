/*
 * Starts the program in a child process, toggles full screen from Lua and checks that the script's
 * answer and the platform window agree after each toggle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ProgramRun.h"
#include "platform/Window.h"
#include "runtime/Application.h"
#include "scripting/LuaBindManager.h"
#include "support/TestSupport.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using TestSupport::EndGlChild;

TEST(WindowScripts, FullScreenAfterStartUpAndWindowedAfterOneToggle) {
  ProgramRun run;
  // The statement runs in a child process, so its variables never reach the parent; Fact records
  // the results and run.Facts() reads them back. The Lua reference is dropped before ShutDown so
  // that the test holds no state across it.
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        std::shared_ptr<Scripting::LuaState> lua = GetLuaState();
        const Platform::WindowHandle handle = Window::GetWindow()->GetHandle();
        lua->RunString("before = GetIsFullScreen() ToggleFullScreen() after = GetIsFullScreen()");
        Fact("before", lua->Get<bool>("before"));
        Fact("after", lua->Get<bool>("after"));
        Fact("full display after", Platform::IsFullDisplay(handle));
        lua->RunString("ToggleFullScreen() again = GetIsFullScreen()");
        Fact("again", lua->Get<bool>("again"));
        Fact("full display again", Platform::IsFullDisplay(handle));
        lua.reset();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["before"], "true");
  EXPECT_EQ(facts["after"], "false");
  // The window itself is asked as well, so a flag that flips without the display changing fails
  // here.
  EXPECT_EQ(facts["full display after"], "false");
  EXPECT_EQ(facts["again"], "true");
  EXPECT_EQ(facts["full display again"], "true");
}

}  // namespace
