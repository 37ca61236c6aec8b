/*
 * Tests the path from platform messages to the global handler slots, and the window's creation,
 * full-screen toggle and closing. The fixture puts a recorder in each slot, so a test can call
 * WindowProc directly, or inject input and pump it, and then compare the recorded strings in
 * order. Quitting goes through the scene manager instead of a slot and is read with
 * TakeQuitRequest. The window, the scene manager, the slots and the Debug history are shared by
 * the process, so state left by one test has to be cleaned up before the next. Tests that call
 * Create need a display.
 */
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MessagePump.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "scene/SceneManager.h"
#include "utilities/Debug.h"

namespace {

using namespace VorrelEngine;
using Kind = Platform::MessageKind;

// True when the window has asked the scene manager to quit since the last call; applying the
// Quit state takes the request.
bool TakeQuitRequest() {
  std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
  // A pending request for another state is left in place; only Quit is taken.
  if (!scenes->IsRequestPending() || scenes->GetRequestedState() != SceneState::Quit) return false;
  scenes->ApplyStateChange();
  return true;
}

// Fills every handler slot with a recorder and empties them again afterwards.
class WindowSlots : public ::testing::Test {
protected:
  void SetUp() override {
    // Drops a quit request left over from earlier, which would otherwise be blamed on this test.
    TakeQuitRequest();
    WindowKeyHandler = [this](unsigned key, int action) { Record("key " + std::to_string(key) + " " + std::to_string(action)); };
    WindowCharHandler = [this](unsigned c) { Record("char " + std::to_string(c)); };
    WindowMouseButtonHandler = [this](int button, int action) {
      Record("mouse " + std::to_string(button) + " " + std::to_string(action));
    };
    WindowMouseWheelHandler = [this](float notches) { Record("wheel " + std::to_string(notches)); };
    WindowResizeHandler = [this](int w, int h) { Record("resize " + std::to_string(w) + "x" + std::to_string(h)); };
  }
  void TearDown() override {
    // The recorders capture this fixture, so they must be gone before it is destroyed. They are
    // emptied ahead of Destroy so that messages from closing the window are not recorded.
    WindowKeyHandler = nullptr;
    WindowCharHandler = nullptr;
    WindowMouseButtonHandler = nullptr;
    WindowMouseWheelHandler = nullptr;
    WindowResizeHandler = nullptr;
    Window::GetWindow()->Destroy();
    // Destroying the window can raise a quit request of its own, so this has to come after
    // Destroy.
    TakeQuitRequest();
  }
  void Record(const std::string& call) { calls.push_back(call); }

  std::vector<std::string> calls;
};

// Builds a message with just the fields these tests vary; the others keep their defaults.
Platform::WindowMessage Message(Kind kind, unsigned key = 0, float notches = 0.0f) {
  Platform::WindowMessage m;
  m.kind = kind;
  m.key = key;
  m.wheelNotches = notches;
  return m;
}

// Action 3 is what a key-up message gives, and 18 is the Alt key. The order matters, since whole
// call lists are compared.
const std::vector<std::string> ModifierRelease = {"key 18 3", "key 17 3", "key 16 3"};

TEST_F(WindowSlots, ProcedureTurnsEachMessageKindIntoItsSlotCall) {
  // A double-click counts as a plain press, with the same action 2 as a single one. Characters
  // pass only from 1 to 65535. Close reaches no slot and does not ask to quit either; the quit
  // request belongs to Destroy, which has its own test.
  struct Case {
    const char* name;
    Platform::WindowMessage message;
    std::vector<std::string> expected;
  } const cases[] = {
      {"key down", Message(Kind::KeyDown, 'A'), {"key 65 2"}},
      {"key up", Message(Kind::KeyUp, 'A'), {"key 65 3"}},
      // Alt is an ordinary key here: nothing reaches a system menu or closes the window.
      {"alt down", Message(Kind::KeyDown, Platform::VirtualKey::Alt), {"key 18 2"}},
      {"f4 with alt", Message(Kind::KeyDown, Platform::VirtualKey::F1 + 3), {"key 115 2"}},
      {"character", Message(Kind::Character, 'a'), {"char 97"}},
      {"widest character", Message(Kind::Character, 0xFFFF), {"char 65535"}},
      {"character 0", Message(Kind::Character, 0), {}},
      {"beyond 16 bits", Message(Kind::Character, 0x10000), {}},
      {"left down", Message(Kind::LeftButtonDown), {"mouse 1 2"}},
      {"left double-click", Message(Kind::LeftButtonDoubleClick), {"mouse 1 2"}},
      {"left up", Message(Kind::LeftButtonUp), {"mouse 1 3"}},
      {"right down", Message(Kind::RightButtonDown), {"mouse 2 2"}},
      {"right double-click", Message(Kind::RightButtonDoubleClick), {"mouse 2 2"}},
      {"right up", Message(Kind::RightButtonUp), {"mouse 2 3"}},
      {"wheel towards the user", Message(Kind::MouseWheel, 0, -1.0f), {"wheel -1.000000"}},
      {"wheel away", Message(Kind::MouseWheel, 0, 2.0f), {"wheel 2.000000"}},
      {"paint", Message(Kind::Paint), ModifierRelease},
      {"activate", Message(Kind::Activate), ModifierRelease},
      // Sizes come from the window itself (none is open here), not from the message.
      {"size", Message(Kind::Size), {"resize 0x0"}},
      {"close", Message(Kind::Close), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all rows, so it is emptied before each message.
    calls.clear();
    Window::WindowProc(c.message);
    EXPECT_EQ(calls, c.expected);
    EXPECT_FALSE(TakeQuitRequest());
  }

  Platform::WindowMessage deactivate = Message(Kind::Activate);
  deactivate.active = false;
  calls.clear();
  Window::WindowProc(deactivate);
  EXPECT_EQ(calls, ModifierRelease) << "losing focus releases the modifiers too";
}

TEST_F(WindowSlots, DestroyRequestsQuitWithoutTouchingTheSlots) {
  Window::WindowProc(Message(Kind::Destroy));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_FALSE(TakeQuitRequest()) << "the request is taken once";
}

TEST_F(WindowSlots, EmptySlotsConsumeEveryMessage) {
  // Called by hand to empty the slots early. The framework calls it again after the test, so it
  // must stand being run twice.
  TearDown();
  // With nothing in a slot, WindowProc has to check before it calls. Destroy is not in the list
  // because it would raise the quit request that the last line rules out.
  for (Kind kind : {Kind::Close, Kind::Size, Kind::Paint, Kind::Activate, Kind::KeyDown, Kind::KeyUp,
                    Kind::Character, Kind::LeftButtonDown, Kind::LeftButtonDoubleClick, Kind::LeftButtonUp,
                    Kind::RightButtonDown, Kind::RightButtonDoubleClick, Kind::RightButtonUp, Kind::MouseWheel})
    Window::WindowProc(Message(kind, 'A', 1.0f));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(TakeQuitRequest());
}

TEST_F(WindowSlots, CreateShowsTheMaximisedKethraWindowAndLogsIt) {
  Debug::ClearHistories();
  // Set to false first, so that the true seen further down must come from Create.
  IsFullScreen = false;
  std::shared_ptr<Window> window = Window::GetWindow();
  ASSERT_TRUE(window->Create()) << "needs a display (run under xvfb-run)";
  Platform::WindowHandle handle = window->GetHandle();
  EXPECT_EQ(Platform::WindowTitle(handle), "Kethra");
  EXPECT_TRUE(Platform::IsWindowVisible(handle));
  // Asserted, not expected, because back() on an empty history is undefined.
  ASSERT_FALSE(Debug::GetSystemHistory().empty());
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM] Window created successfully");
  EXPECT_TRUE(Debug::GetErrorHistory().empty());

  // Maximised over the display, larger than the 800 x 600 it was made with, bordered still.
  EXPECT_GT(window->GetClientWidth(), 800);
  EXPECT_GT(window->GetClientHeight(), 600);
  // The outer size includes any border, so it can equal the client size but never be smaller.
  EXPECT_GE(window->GetWidth(), window->GetClientWidth());
  EXPECT_GE(window->GetHeight(), window->GetClientHeight());
  EXPECT_TRUE(IsFullScreen) << "creation sets the flag although the style is not yet full screen";
  EXPECT_FALSE(window->IsFullScreenStyle());
  EXPECT_FALSE(Platform::IsFullDisplay(handle));
}

TEST_F(WindowSlots, ToggleFlipsBetweenFullScreenAndTheMaximisedWindow) {
  std::shared_ptr<Window> window = Window::GetWindow();
  ASSERT_TRUE(window->Create());
  Platform::Size display = Platform::PrimaryDisplaySize();
  // Create leaves IsFullScreen true while the window is not yet in the full-screen style, and
  // still the first toggle must end in full screen. The toggle therefore has to go by the window's
  // real style and not just invert the flag.
  for (bool expected : {true, false, true}) {
    SCOPED_TRACE(expected);
    window->ToggleFullScreen();
    EXPECT_EQ(window->IsFullScreenStyle(), expected);
    EXPECT_EQ(IsFullScreen, expected);
    EXPECT_EQ(Platform::IsFullDisplay(window->GetHandle()), expected);
    EXPECT_TRUE(Platform::IsWindowVisible(window->GetHandle()));
    if (expected) {
      EXPECT_EQ(window->GetClientWidth(), display.width);
      EXPECT_EQ(window->GetClientHeight(), display.height);
    }
  }
}

TEST_F(WindowSlots, PumpBringsInjectedInputToTheSlotsAndCloseRequestsQuit) {
  std::shared_ptr<Window> window = Window::GetWindow();
  ASSERT_TRUE(window->Create());
  // Takes the messages caused by creating the window off the queue, so that they do not mix with
  // the injected input.
  window->PumpMessages();
  calls.clear();

  Platform::WindowHandle handle = window->GetHandle();
  Platform::InjectKey('K', true, handle);
  Platform::InjectKey('K', false, handle);
  Platform::InjectMouseButton(1, true, 1, handle);
  Platform::InjectMouseButton(1, false, 1, handle);
  // The third argument is the click count: 2 makes this a double-click, which arrives as an
  // ordinary press, "mouse 2 2".
  Platform::InjectMouseButton(2, true, 2, handle);
  Platform::InjectWheel(-1.0f, handle);
  Platform::InjectText("z", handle);
  window->PumpMessages();
  // The window manager may still be settling the window: its repaints and resizes are not
  // what this checks.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::string& call) {
                               // Drops resizes and the modifier releases that repaints and
                               // activation cause. The injected input uses neither, so nothing
                               // under test is lost.
                               return call.rfind("resize", 0) == 0 ||
                                      std::find(ModifierRelease.begin(), ModifierRelease.end(), call) !=
                                          ModifierRelease.end();
                             }),
              calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"key 75 2", "key 75 3", "mouse 1 2", "mouse 1 3", "mouse 2 2",
                                             "wheel -1.000000", "char 122"}));

  calls.clear();
  Platform::InjectWindowSize(handle, 640, 480);
  window->PumpMessages();
  // Built from the window's outer size, not from the requested 640 x 480, as the two may differ by
  // the border.
  std::string resized = "resize " + std::to_string(window->GetWidth()) + "x" + std::to_string(window->GetHeight());
  // Searched for instead of compared as a whole, because other calls may be recorded in the same
  // pump.
  EXPECT_NE(std::find(calls.begin(), calls.end(), resized), calls.end()) << "the outer size is passed";

  // Rules out an earlier request, so the one found after the pump comes from the close button.
  EXPECT_FALSE(TakeQuitRequest());
  Platform::InjectCloseButton(handle);
  window->PumpMessages();
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_EQ(window->GetWidth(), 0) << "a closed window answers size queries with 0";
  EXPECT_EQ(window->GetClientHeight(), 0);
}

TEST(WindowWithoutDisplay, FailedCreationShowsTheMessageBox) {
  // The threadsafe style runs the test binary afresh for the child process, so the child does not
  // inherit a video system that earlier tests have already started.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, so removing the display variables does not affect the other
  // tests. The child can report only through its exit code: 7 when creation failed, exactly one
  // message box was shown, nothing was logged and the width is 0, otherwise 1.
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        std::string shown;
        Platform::SetMessageBoxSink([&](const std::string& text, const std::string& caption) {
          // Text is appended, so a second message box would make the comparison below fail.
          shown += caption + ": " + text;
        });
        Debug::ClearHistories();
        Window window;
        bool created = window.Create();
        bool quiet = Debug::GetSystemHistory().empty() && Debug::GetErrorHistory().empty();
        std::exit(!created && shown == "Error: Problem creating the window" && quiet && window.GetWidth() == 0 ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
