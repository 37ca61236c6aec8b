/*
 * Runs the UI manager's update frame by frame on a small menu and checks navigation, button
 * states, the highlight pulse and the easing of positions. Frame feeds scripted keys to the input
 * manager, advances a hand-driven clock and calls Update once, so time and input are fully
 * determined. When layoutDirty is set, an update rebuilds navigableButtons from the active
 * canvases. A change noticed by the parent check only sets that flag, so its effect appears one
 * frame later. After a move or a press, inputDelay drops to 0 and must run out before another key
 * counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "audio/AudioSource.h"
#include "graphics/SpriteRenderer.h"
#include "input/InputTestSupport.h"
#include "object/ObjectFixture.h"
#include "platform/VirtualKeys.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/UIManager.h"

using namespace VorrelEngine;
namespace Key = Platform::VirtualKey;

namespace {

// The clock counts in nanoseconds: a frame of 20 milliseconds adds 20,000,000 to now, which gives
// a delta of 0.02 seconds.
constexpr std::int64_t Millisecond = 1'000'000;

// A menu while playing: the canvas object "Menu" with three button children carrying sprite
// renderers and one plain child, registered with a manager of the test's own. Each Frame polls
// the scripted keys, moves the clock by the frame delta and runs one UI update.
class MenuUpdate : public ObjectTests::ObjectFixture {
protected:
  // The statics are set first because earlier tests may have changed them. The elements are added
  // after that, so the layoutDirty mark they leave survives and the first Frame builds the
  // navigation list.
  void SetUp() override {
    ObjectFixture::SetUp();
    playing = true;
    UIManager::layoutDirty = false;
    UIManager::inputDelay = 10;
    UIManager::highlightAngle = 0.0f;
    frameRateControllerHolder = clock;
    inputManagerHolder = InputManager::GetInputManager();
    inputManagerHolder->SetKeyboardSource(keyboard.Source());
    menu = MakeObject("Menu");
    canvas = AddElement<Canvas>(*menu, "Canvas");
    for (const char* name : {"Play", "Options", "Quit"}) {
      auto object = MakeObject(name);
      Parent(*object, *menu);
      object->AddComponent(std::string("SpriteRenderer"));
      buttons.push_back(AddElement<Button>(*object, "Button"));
    }
    plain = MakeObject("Title");
    Parent(*plain, *menu);
  }
  // The input manager comes from a shared accessor, while its key source reads this fixture's
  // keyboard, so the source is detached before the fixture goes away. The clock's callback also
  // captures this, hence the reset of its holder.
  void TearDown() override {
    inputManagerHolder->SetKeyboardSource({});
    inputManagerHolder.reset();
    frameRateControllerHolder.reset();
    ObjectFixture::TearDown();
    UIManager::layoutDirty = false;
    UIManager::inputDelay = 10;
    UIManager::highlightAngle = 0.0f;
  }

  // AddComponent attaches the element to the object; the separate AddElement call puts it into
  // this test's own manager, the one that Frame updates.
  template <typename T>
  std::shared_ptr<T> AddElement(GameObject& object, const char* name) {
    const auto element = std::dynamic_pointer_cast<T>(object.AddComponent(std::string(name)));
    ui.AddElement(element);
    return element;
  }

  // The keys passed in are the complete set held in this frame, since the table is cleared first.
  // The same key in two successive frames is therefore a hold, and a new press needs a frame
  // without it in between. Keys are polled and the clock started before Update, which relies on
  // both.
  void Frame(std::initializer_list<int> held = {}) {
    keyboard.keys.fill(0);
    for (int key : held) keyboard.keys[static_cast<std::size_t>(key)] = 0x80;
    inputManagerHolder->Update();
    now += frameMilliseconds * Millisecond;
    clock->StartFrame();
    ui.Update();
    clock->EndFrame();
  }
  // Enough frames without keys for the navigation delay to run out.
  void Settle() {
    for (int i = 0; i < 10; ++i) Frame();
  }
  std::vector<ButtonState> States() const {
    std::vector<ButtonState> states;
    for (const auto& button : buttons) states.push_back(button->GetButtonState());
    return states;
  }
  // The button's object must still have its sprite renderer, because the result of GetComponent is
  // used directly.
  Colour SpriteColour(int index) const {
    return buttons[static_cast<std::size_t>(index)]->GetGameObject()->GetComponent<SpriteRenderer>()->colour;
  }

  std::int64_t now = 0;
  std::int64_t frameMilliseconds = 20;
  // The callback reads now each time it is called. now is declared earlier, so it already has its
  // value when the controller is built.
  std::shared_ptr<FrameRateController> clock = std::make_shared<FrameRateController>([this] { return now; });
  InputTests::ScriptedKeyboard keyboard;
  UIManager ui;
  std::shared_ptr<GameObject> menu;
  std::shared_ptr<GameObject> plain;
  std::shared_ptr<Canvas> canvas;
  std::vector<std::shared_ptr<Button>> buttons;
};

constexpr ButtonState N = ButtonState::Normal;
constexpr ButtonState H = ButtonState::Highlighted;
constexpr ButtonState P = ButtonState::Pressed;

TEST_F(MenuUpdate, TheFirstUpdateHighlightsTheFirstButtonAndTheKeysMoveAndWrap) {
  Frame();
  EXPECT_EQ(ui.navigableButtons, buttons);
  EXPECT_EQ(ui.selectedIndex, 0);
  EXPECT_EQ(States(), (std::vector<ButtonState>{H, N, N}));

  // Down and Right step forward, Up and Left step back. From 0 the selection goes 1, 2, then past
  // the end to 0, back past the start to 2, then 1 and 0.
  const struct {
    int key;
    int selected;
  } moves[] = {{Key::Down, 1}, {Key::Right, 2}, {Key::Down, 0}, {Key::Up, 2}, {Key::Left, 1}, {Key::Up, 0}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.key);
    // The previous move set the delay to 0, so without this pause the next key would be ignored.
    Settle();
    Frame({move.key});
    EXPECT_EQ(ui.selectedIndex, move.selected);
    // Comparing the full list proves that the button left behind went back to Normal.
    std::vector<ButtonState> expected(3, N);
    expected[static_cast<std::size_t>(move.selected)] = H;
    EXPECT_EQ(States(), expected);
    EXPECT_EQ(UIManager::inputDelay, 0);
  }
}

TEST_F(MenuUpdate, APressWhileTheDelayRunsIsLostAndAHeldKeyMovesOnce) {
  Frame();
  Frame({Key::Down});
  ASSERT_EQ(ui.selectedIndex, 1);
  // Releasing the key here makes the next frame a real new press, so only the running delay can be
  // what rejects it.
  Frame();
  Frame({Key::Down});
  EXPECT_EQ(ui.selectedIndex, 1) << "pressed while the delay runs";
  // Thirty frames are well beyond the ten that Settle uses. The delay is over by then, so the
  // selection stays put only because a hold is not a new press.
  for (int i = 0; i < 30; ++i) Frame({Key::Down});
  EXPECT_EQ(ui.selectedIndex, 1) << "held, never pressed again";
  // One frame without the key ends the hold, and the following press moves the selection from 1 to
  // 2.
  Frame();
  Frame({Key::Down});
  EXPECT_EQ(ui.selectedIndex, 2);
}

TEST_F(MenuUpdate, ThePressShowsForOneUpdateAndTheDelayRestarts) {
  Frame();
  Frame({'Z'});
  EXPECT_EQ(buttons[0]->GetButtonState(), P);
  // While Pressed is showing, Highlighted is already requested, which is why the next update
  // returns to it without any key.
  EXPECT_EQ(buttons[0]->requestedState, H);
  EXPECT_EQ(buttons[0]->previousState, H);
  EXPECT_EQ(UIManager::inputDelay, 0);
  Frame();
  EXPECT_EQ(buttons[0]->GetButtonState(), H);
  EXPECT_EQ(ui.selectedIndex, 0) << "a press does not move";
}

TEST_F(MenuUpdate, OneNavigableButtonStaysSelectedAndHighlighted) {
  // The two buttons leave the menu before the first update, so the first rebuild finds only one.
  // Moving forward or back from index 0 in a list of one wraps to 0 again.
  buttons[1]->GetGameObject()->GetTransform()->Unparent();
  buttons[2]->GetGameObject()->GetTransform()->Unparent();
  Frame();
  ASSERT_EQ(ui.navigableButtons.size(), 1u);
  for (int key : {Key::Down, Key::Up}) {
    Settle();
    Frame({key});
    EXPECT_EQ(ui.selectedIndex, 0);
    EXPECT_EQ(buttons[0]->GetButtonState(), H);
    EXPECT_EQ(UIManager::inputDelay, 0) << "it still counts as a move";
  }
}

// The pulse runs between copies of the two colours in HSV; the stored colours never change.
TEST_F(MenuUpdate, TheHighlightedSpritePulsesBetweenTheHighlightedAndPressedColours) {
  const Colour highlighted = buttons[0]->highlightedColour;
  const Colour pressed = buttons[0]->pressedColour;
  // This mirrors UIManager::highlightAngle, which SetUp has put at 0.
  float angle = 0.0f;
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    Colour from = highlighted;
    Colour to = pressed;
    // The conversion happens in place: afterwards r, g and b hold hue, saturation and value. That
    // is why copies are converted and the blended result has to go through FromHSV.
    from.ToHSV();
    to.ToHSV();
    // The sine is mapped from -1..1 to 0..1. At angle 0 the factor is 0.5, so the first frame
    // shows the colour halfway between the two.
    const float f = (std::sin(angle) + 1.0f) / 2.0f;
    Colour expected(from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f, 1.0f);
    expected.FromHSV();
    const Colour shown = SpriteColour(0);
    EXPECT_NEAR(shown.r, expected.r, 1e-5f);
    EXPECT_NEAR(shown.g, expected.g, 1e-5f);
    EXPECT_NEAR(shown.b, expected.b, 1e-5f);
    EXPECT_EQ(shown.a, 1.0f);
    // The angle moves on after the colour is written, by 0.02 * 3.5 = 0.07 per frame. The second
    // frame therefore uses sin(0.07) and a factor of about 0.535.
    angle += 0.02f * 3.5f;
    EXPECT_NEAR(UIManager::highlightAngle, angle, 1e-5f);
  }
  EXPECT_EQ(buttons[0]->highlightedColour, highlighted);
  EXPECT_EQ(buttons[0]->pressedColour, pressed);
  EXPECT_EQ(SpriteColour(1), Colour()) << "only the highlighted sprite is written";
}

TEST_F(MenuUpdate, DeactivatingTheCanvasObjectRebuildsWithoutItsButtons) {
  auto second = MakeObject("Pause");
  AddElement<Canvas>(*second, "Canvas");
  auto resume = MakeObject("Resume");
  Parent(*resume, *second);
  const auto resumeButton = AddElement<Button>(*resume, "Button");
  Frame();
  ASSERT_EQ(ui.navigableButtons.size(), 4u);
  // Moving to index 1 first makes the return to index 0 after the rebuild visible.
  Frame({Key::Down});
  ASSERT_EQ(ui.selectedIndex, 1);

  menu->SetActive(false, false);
  // This update still works with the old list. Its parent check finds the inactive canvas object
  // and sets layoutDirty, and the next update does the rebuild.
  Frame();
  EXPECT_TRUE(UIManager::layoutDirty) << "the parent check notices";
  Frame();
  EXPECT_EQ(ui.navigableButtons, (std::vector<std::shared_ptr<Button>>{resumeButton}));
  EXPECT_EQ(ui.selectedIndex, 0);
  EXPECT_EQ(resumeButton->GetButtonState(), H);
}

TEST_F(MenuUpdate, AnEmptyListStopsTheHighlightPassAndEveryButtonKeepsItsState) {
  Frame();
  Frame({'Z'});
  ASSERT_EQ(buttons[0]->GetButtonState(), P);
  canvas->isActive = false;
  // Writing the isActive field does not mark the layout by itself, so the test requests the
  // rebuild.
  UIManager::layoutDirty = true;
  const float angle = UIManager::highlightAngle;
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(ui.navigableButtons.empty());
  // With no navigable buttons the highlight pass does not run, so nothing takes the first button
  // out of Pressed and the pulse angle stands still.
  EXPECT_EQ(States(), (std::vector<ButtonState>{P, N, N}));
  EXPECT_EQ(UIManager::highlightAngle, angle);
}

// A script took the selected button off its canvas: the parent check has no parent to read, so
// the list is rebuilt without the button.
TEST_F(MenuUpdate, ASelectedButtonWithoutAParentIsDroppedAtTheNextRebuild) {
  Frame();
  buttons[0]->GetGameObject()->GetTransform()->Unparent();
  Frame();
  EXPECT_TRUE(UIManager::layoutDirty);
  // After the rebuild, index 0 refers to buttons[1], which takes over the highlight.
  Frame();
  EXPECT_EQ(ui.navigableButtons, (std::vector<std::shared_ptr<Button>>{buttons[1], buttons[2]}));
  EXPECT_EQ(buttons[1]->GetButtonState(), H);
}

// A button whose "Start" has not run moves silently; one on an object without a sprite renderer
// changes state without a colour to write.
TEST_F(MenuUpdate, ButtonsWithoutASourceOrASpriteStillNavigate) {
  // Only buttons[0] runs Start and so has an audio source. buttons[1] has no source and, after the
  // next line, no sprite either, so moving there and back covers both cases.
  buttons[0]->Start();
  buttons[1]->GetGameObject()->RemoveComponent("SpriteRenderer");
  Frame();
  Frame({Key::Down});
  EXPECT_EQ(ui.selectedIndex, 1);
  EXPECT_EQ(buttons[1]->GetButtonState(), H);
  EXPECT_EQ(buttons[1]->audioSource, nullptr);
  Settle();
  Frame({Key::Up});
  EXPECT_EQ(ui.selectedIndex, 0);
  EXPECT_EQ(buttons[0]->audioSource->GetClip(),
            AssetManager::GetAssetManager()->GetAudioClip("enemy_protozoa_removal.ogg"));
}

TEST_F(MenuUpdate, TheCanvasEasesItsObjectAndTheChildrenMoveAlong) {
  canvas->startPosition = Vector2(0.0f, -10.0f);
  canvas->endPosition = Vector2(0.0f, 0.0f);
  // With the default time of 1 second, ten frames of 0.1 finish the ease. The remaining four check
  // that the position then stays at the end.
  frameMilliseconds = 100;
  float elapsed = 0.0f;
  for (int frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    elapsed += 0.1f;
    // Progress is capped at 1. After five frames t is 0.5 and y is about -7.07; from the tenth
    // frame on y stays at 0.
    const float t = std::min(elapsed, 1.0f);
    const float y = -10.0f + 10.0f * (1.0f - std::cos(t * static_cast<float>(M_PI) / 2.0f));
    EXPECT_NEAR(menu->GetTransform()->GetPosition().y, y, 1e-4f);
    EXPECT_NEAR(plain->GetTransform()->GetPosition().y, y, 1e-4f);
  }
  EXPECT_EQ(menu->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f));

  canvas->OnEnable();
  Frame();
  // OnEnable sets the elapsed time back to 0, so one frame gives t = 0.1 and an angle of 0.1 * pi
  // / 2 = 0.05 * pi, which puts y at about -9.88.
  EXPECT_NEAR(menu->GetTransform()->GetPosition().y, -10.0f + 10.0f * (1.0f - std::cos(0.05f * static_cast<float>(M_PI))),
              1e-4f)
      << "re-enabling starts the ease again";
}

TEST_F(MenuUpdate, WithoutACurveCanvasAndButtonsArePlacedAtTheOrigin) {
  canvas->easingType = NONE;
  canvas->startPosition = Vector2(5.0f, 5.0f);
  canvas->endPosition = Vector2(7.0f, 7.0f);
  // This button keeps its default easing and is sent to the origin like the canvas. The next one
  // gets a curve, for which its current position serves as both start and end.
  buttons[0]->GetGameObject()->GetTransform()->SetPosition(Vector2(3.0f, 4.0f));
  buttons[1]->easingType = IN_SINE;
  buttons[1]->GetGameObject()->GetTransform()->SetPosition(Vector2(6.0f, 2.0f));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(menu->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(buttons[0]->GetGameObject()->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(buttons[1]->GetGameObject()->GetTransform()->GetPosition(), Vector2(6.0f, 2.0f))
      << "a curve from the current position to itself stays";
  EXPECT_EQ(buttons[1]->startPosition, Vector2(6.0f, 2.0f));
}

TEST_F(MenuUpdate, TheFlagsLetInactiveElementsEaseButOnlyActiveCanvasesNavigate) {
  canvas->isActive = false;
  canvas->startPosition = Vector2(0.0f, -10.0f);
  Frame();
  EXPECT_TRUE(ui.navigableButtons.empty()) << "an inactive canvas offers no buttons";
  EXPECT_NE(menu->GetTransform()->GetPosition().y, 0.0f) << "but its object still eases";

  // An active object was enough for the ease above. Now the canvas flag and its object are both
  // off, so the position must hold.
  menu->SetActive(false, false);
  const Vector2 held = menu->GetTransform()->GetPosition();
  buttons[0]->interactable = false;
  buttons[0]->GetGameObject()->SetActive(false, false);
  // An eased button without a curve would land on the origin, so staying at (3, 3) proves that the
  // update passed it over.
  buttons[0]->GetGameObject()->GetTransform()->SetPosition(Vector2(3.0f, 3.0f));
  Frame();
  EXPECT_EQ(menu->GetTransform()->GetPosition(), held) << "neither the flag nor the object is active";
  EXPECT_EQ(buttons[0]->GetGameObject()->GetTransform()->GetPosition(), Vector2(3.0f, 3.0f));
}

// A time of 0 is an ease already over, even before any time has passed.
TEST_F(MenuUpdate, AZeroTimeHoldsTheEndEvenWithAZeroDelta) {
  canvas->timeTaken = 0.0f;
  canvas->startPosition = Vector2(0.0f, -10.0f);
  canvas->endPosition = Vector2(0.0f, 4.0f);
  // Elapsed time and duration are both 0 here, so plain division would give 0 / 0; the update has
  // to treat the ease as finished instead.
  frameMilliseconds = 0;
  Frame();
  EXPECT_EQ(menu->GetTransform()->GetPosition(), Vector2(0.0f, 4.0f));
}

TEST_F(MenuUpdate, NothingChangesWhileNotPlaying) {
  playing = false;
  canvas->startPosition = Vector2(0.0f, -10.0f);
  UIManager::layoutDirty = true;
  // The cast gives the list a single element type; a char beside the int values would not compile
  // here.
  for (int key : {0, Key::Down, int('Z')}) Frame({key});
  // The flag is still set because the rebuild that would clear it did not run.
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_TRUE(ui.navigableButtons.empty());
  EXPECT_EQ(menu->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(States(), (std::vector<ButtonState>{N, N, N}));
  EXPECT_EQ(canvas->elapsedTime, 0.0f);
}

TEST_F(MenuUpdate, UninitialiseEmptiesTheCanvasChildListsAndTheNavigableButtons) {
  Frame();
  // The update's rebuild fills this list with the object's children, three with buttons and the
  // plain "Title". Uninitialise empties it but keeps the three registered buttons.
  ASSERT_EQ(canvas->uiChildren.size(), 4u);
  EXPECT_TRUE(ui.Uninitialise());
  EXPECT_TRUE(canvas->uiChildren.empty());
  EXPECT_TRUE(ui.navigableButtons.empty());
  EXPECT_EQ(ui.GetButtons().size(), 3u);
}

}  // namespace
