/*
 * Checks the button component: default values, stored form, cloning, registration with the UI
 * manager and the audio source it plays through. Tests of plain values use buttons on the stack,
 * while those that need an owner add the component to an object by name. The UI manager, its dirty
 * flag and the debug history are shared beyond a single test, so tests count from a starting
 * value, clear the flag before the step they watch, or look for one exact log line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "audio/AudioSource.h"
#include "object/ObjectFixture.h"
#include "support/JsonTestSupport.h"
#include "ui/Button.h"
#include "ui/UIManager.h"

using namespace VorrelEngine;

namespace {

class ButtonTest : public ObjectTests::ObjectFixture {
protected:
  void TearDown() override {
    ObjectFixture::TearDown();
    // The flag is static and outlives the fixture. It is cleared last, so that nothing done in the
    // base teardown can leave it set for the next test.
    UIManager::layoutDirty = false;
  }

  // Serialize writes only keys and values, so the surrounding object has to be opened and closed
  // here.
  static std::string Written(Button& button) {
    return TestSupport::WriteJson([&](Json::Writer& writer) {
      writer.StartObject();
      button.Serialize(writer);
      writer.EndObject();
    });
  }

  // The first step consumes the opening brace. Each later step lands on a key, which Deserialize
  // handles together with its value, or on the closing brace, which ends the read with success.
  // Input that stops before that brace gives false.
  static bool Read(Button& button, const std::string& json) {
    TestSupport::JsonInput input(json);
    if (!input.Step()) return false;
    while (input.Step()) {
      if (input.Handler().IsType("EndObject")) return true;
      if (!button.Deserialize(input.Reader(), input.Stream(), input.Handler())) return false;
    }
    return false;
  }
};

TEST_F(ButtonTest, ADefaultButtonHasItsColoursSizeAndNoCurve) {
  const Button button;
  EXPECT_EQ(button.GetName(), "Button");
  EXPECT_EQ(button.uiType, UIElementType::Button);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(button.normalColour, Colour(1.0f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(button.highlightedColour, Colour(0.75f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(button.pressedColour, Colour(0.5f, 0.75f, 1.0f, 1.0f));
  EXPECT_EQ(button.disabledColour, Colour(0.25f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(button.buttonSize, Vector2(50.0f, 10.0f));
  EXPECT_EQ(button.timeTaken, 1.0f);
  EXPECT_EQ(button.easingType, NONE);
  EXPECT_EQ(button.GetButtonState(), ButtonState::Normal);
  // Without an easing curve the result is the zero vector, not a point between the two positions
  // given.
  EXPECT_EQ(button.AnimateButton(Vector2(3.0f, 4.0f), Vector2(5.0f, 6.0f), 0.5f), Vector2(0.0f, 0.0f));
}

TEST_F(ButtonTest, EveryKeyIsWrittenInOrderAndReadBack) {
  Button written;
  // Size, time and colours differ from the defaults, so a key lost on the way would show up as 50
  // by 10 or as 1.0.
  written.interactable = false;
  written.easingType = OUT_QUAD;
  written.startPosition = Vector2(1.0f, 2.0f);
  written.endPosition = Vector2(3.0f, 4.0f);
  written.timeTaken = 0.5f;
  written.buttonSize = Vector2(80.0f, 20.0f);
  written.normalColour = Colour(0.1f, 0.2f, 0.3f, 0.4f);
  written.highlightedColour = Colour(0.2f, 0.3f, 0.4f, 0.5f);
  written.pressedColour = Colour(0.3f, 0.4f, 0.5f, 0.6f);
  written.disabledColour = Colour(0.4f, 0.5f, 0.6f, 0.7f);
  const std::string text = Written(written);
  // The button's own keys must come after this one. If it were missing, the search would give the
  // largest possible position and the first comparison below would fail.
  std::size_t last = text.find("\"Hide Flags\"");
  for (const char* key : {"Interactable", "Easing Type", "Start Position", "End Position", "Time Taken", "Button Size",
                          "Normal Colour", "Highlighted Colour", "Pressed Colour", "Disabled Colour"}) {
    // The quotes are part of the search, so a key cannot match inside a longer name. Each position
    // must lie beyond the one before it.
    const std::size_t at = text.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }

  Button read;
  ASSERT_TRUE(Read(read, text));
  EXPECT_FALSE(read.interactable);
  EXPECT_EQ(read.easingType, OUT_QUAD);
  EXPECT_EQ(read.startPosition, written.startPosition);
  EXPECT_EQ(read.endPosition, written.endPosition);
  EXPECT_EQ(read.timeTaken, 0.5f);
  EXPECT_EQ(read.buttonSize, written.buttonSize);
  EXPECT_EQ(read.normalColour, written.normalColour);
  EXPECT_EQ(read.highlightedColour, written.highlightedColour);
  EXPECT_EQ(read.pressedColour, written.pressedColour);
  EXPECT_EQ(read.disabledColour, written.disabledColour);
}

TEST_F(ButtonTest, RepeatedKeysKeepTheLaterValueAndUnknownKeysAreSkipped) {
  Button button;
  // A vector is stored as an array holding one object with x and y. The key for the size is
  // "Button Size", so plain "Size" is unknown: it is logged and passed over, and the keys after it
  // are still read.
  ASSERT_TRUE(Read(button, R"({"Easing Type": 3, "Easing Type": 5, "Time Taken": 2.0, "Time Taken": 4.0,
      "Start Position": [{"x": 1.0, "y": 1.0}], "Start Position": [{"x": 2.0, "y": 3.0}],
      "End Position": [{"x": 1.0, "y": 1.0}], "End Position": [{"x": 4.0, "y": 5.0}],
      "Size": 3, "Interactable": "yes"})"));
  EXPECT_EQ(button.easingType, 5);
  EXPECT_EQ(button.timeTaken, 4.0f);
  EXPECT_EQ(button.startPosition, Vector2(2.0f, 3.0f));
  EXPECT_EQ(button.endPosition, Vector2(4.0f, 5.0f));
  EXPECT_FALSE(button.interactable) << "only the text true reads as true";
  // Searches the whole history, since the line need not be the last one: another key is read after
  // it.
  EXPECT_NE(std::find(Debug::GetSystemHistory().begin(), Debug::GetSystemHistory().end(),
                      "[SYSTEM_DEBUG] Deserialization Error: Size is skipped."),
            Debug::GetSystemHistory().end());
}

TEST_F(ButtonTest, ACloneKeepsTheStoredValuesAndStartsAfresh) {
  auto object = MakeObject("Play");
  const auto button = std::dynamic_pointer_cast<Button>(object->AddComponent(std::string("Button")));
  ASSERT_NE(button, nullptr);
  // Gives the button an audio source, so that the null source of the copy at the end means it was
  // not carried over.
  button->Start();
  button->SetName("Renamed");
  button->easingType = IN_EXPO;
  button->startPosition = Vector2(1.0f, 2.0f);
  button->endPosition = Vector2(3.0f, 4.0f);
  button->timeTaken = 3.0f;
  button->buttonSize = Vector2(7.0f, 8.0f);
  button->pressedColour = Colour(0.0f, 0.0f, 0.0f, 1.0f);
  button->interactable = false;
  // These run-time values are moved away from their starting state; otherwise the checks for
  // Normal and zero on the copy would prove nothing.
  button->buttonState = ButtonState::Pressed;
  button->previousState = ButtonState::Highlighted;
  button->requestedState = ButtonState::Highlighted;
  button->elapsedTime = 0.5f;

  const auto copy = std::dynamic_pointer_cast<Button>(button->Clone());
  ASSERT_NE(copy, nullptr);
  // The new name is not carried over: the copy has the default name again.
  EXPECT_EQ(copy->GetName(), "Button");
  EXPECT_EQ(copy->easingType, IN_EXPO);
  EXPECT_EQ(copy->startPosition, button->startPosition);
  EXPECT_EQ(copy->endPosition, button->endPosition);
  EXPECT_EQ(copy->timeTaken, 3.0f);
  EXPECT_EQ(copy->buttonSize, button->buttonSize);
  EXPECT_EQ(copy->pressedColour, button->pressedColour);
  EXPECT_FALSE(copy->interactable);
  for (ButtonState state : {copy->buttonState, copy->previousState, copy->requestedState})
    EXPECT_EQ(state, ButtonState::Normal);
  EXPECT_EQ(copy->elapsedTime, 0.0f);
  EXPECT_EQ(copy->audioSource, nullptr);
}

TEST_F(ButtonTest, AttachingRegistersAndLogsAndEnablingRestartsTheEase) {
  const auto ui = UIManager::GetUIManager();
  // The manager is shared, so it may already hold buttons; the checks compare with this count
  // instead of zero.
  const std::size_t buttons = ui->GetButtons().size();
  auto object = MakeObject("Play");
  // Cleared once the object exists, so that only attaching the button can account for the flag
  // being set.
  UIManager::layoutDirty = false;
  const auto button = std::dynamic_pointer_cast<Button>(object->AddComponent(std::string("Button")));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Added Button");
  ASSERT_EQ(ui->GetButtons().size(), buttons + 1);
  EXPECT_EQ(ui->GetButtons().back(), button);
  EXPECT_TRUE(UIManager::layoutDirty);

  UIManager::layoutDirty = false;
  // Stands for an ease that is three quarters through; enabling must put it back to zero.
  button->elapsedTime = 0.75f;
  button->OnEnable();
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_EQ(button->elapsedTime, 0.0f);

  object->RemoveComponent("Button");
  EXPECT_EQ(ui->GetButtons().size(), buttons);
}

TEST_F(ButtonTest, StartAddsItsOwnSourceAtVolumeTwoOnce) {
  auto object = MakeObject("Play");
  const auto button = std::dynamic_pointer_cast<Button>(object->AddComponent(std::string("Button")));
  button->Start();
  const auto source = object->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(button->audioSource, source);
  EXPECT_EQ(source->volume, 2.0f);
  // Marks the source: a second Start that added a new one or set the volume again would bring back
  // 2.
  source->volume = 0.5f;
  button->Start();
  EXPECT_EQ(button->audioSource, source);
  EXPECT_EQ(source->volume, 0.5f);

  // With no object to hold a source, Start leaves the pointer null and does not fail.
  Button unattached;
  unattached.Start();
  EXPECT_EQ(unattached.audioSource, nullptr);
}

// The object's own source is refused a twin; the button plays through it at its stored volume.
TEST_F(ButtonTest, AnObjectThatHasASourceLendsItToTheButton) {
  auto object = MakeObject("Play");
  const auto existing = std::dynamic_pointer_cast<AudioSource>(object->AddComponent(std::string("AudioSource")));
  existing->volume = 0.25f;
  const auto button = std::dynamic_pointer_cast<Button>(object->AddComponent(std::string("Button")));
  button->Start();
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] AudioSourceComponent exists!");
  EXPECT_EQ(button->audioSource, existing);
  // The volume of two is given only to a source the button added itself, so the 0.25 stays.
  EXPECT_EQ(existing->volume, 0.25f);
}

}  // namespace
