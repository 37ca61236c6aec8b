/*
 * Checks a canvas both alone and attached to an object: its defaults, JSON form, cloning, enable
 * and disable events, easing curve and registration with the shared UI manager. Written and Read
 * form a round trip, in which Serialize fills an open JSON object and Deserialize takes it back
 * one key at a time. UIManager::layoutDirty is static and outlives a single test, so it is cleared
 * after each test and between two events that both set it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "object/ObjectFixture.h"
#include "support/JsonTestSupport.h"
#include "ui/Canvas.h"
#include "ui/UIManager.h"

using namespace VorrelEngine;

namespace {

class CanvasTest : public ObjectTests::ObjectFixture {
protected:
  // The flag is cleared after the base teardown, so a mark made while the fixture's objects go
  // away does not reach the next test either.
  void TearDown() override {
    ObjectFixture::TearDown();
    UIManager::layoutDirty = false;
  }

  // Serialize writes only keys and values, so the caller has to open and close the surrounding
  // object.
  static std::string Written(Canvas& canvas) {
    return TestSupport::WriteJson([&](Json::Writer& writer) {
      writer.StartObject();
      canvas.Serialize(writer);
      writer.EndObject();
    });
  }

  // The first Step consumes the opening brace. Each later Step lands on a key, and Deserialize
  // must consume its value so that the next Step meets a key or the closing brace. Input that ends
  // before the brace gives false, as does a declined key.
  static bool Read(Canvas& canvas, const std::string& json) {
    TestSupport::JsonInput input(json);
    if (!input.Step()) return false;
    while (input.Step()) {
      if (input.Handler().IsType("EndObject")) return true;
      if (!canvas.Deserialize(input.Reader(), input.Stream(), input.Handler())) return false;
    }
    return false;
  }
};

TEST_F(CanvasTest, ADefaultCanvasEasesInSineWithFivesAndAVerticalLayout) {
  const Canvas canvas;
  EXPECT_EQ(canvas.GetName(), "Canvas");
  EXPECT_EQ(canvas.uiType, UIElementType::Canvas);
  EXPECT_EQ(canvas.easingType, IN_SINE);
  EXPECT_TRUE(canvas.isActive);
  for (float value : {canvas.paddingTop, canvas.paddingBottom, canvas.paddingLeft, canvas.paddingRight, canvas.spacing})
    EXPECT_EQ(value, 5.0f);
  EXPECT_TRUE(canvas.verticalLayout);
  EXPECT_FALSE(canvas.horizontalLayout);
  EXPECT_EQ(canvas.scaleFactor, Vector2(1.0f, 1.0f));
  EXPECT_EQ(canvas.timeTaken, 1.0f);
  EXPECT_EQ(canvas.canvasSize, Vector2(0.0f, 0.0f)) << "no open window";
}

TEST_F(CanvasTest, EveryKeyIsWrittenInOrderAndReadBack) {
  Canvas written;
  // The flags, easing, time, sizes, paddings and spacing differ from the defaults checked above,
  // so a key that is not read back shows up. The four paddings also differ from each other, which
  // exposes swapped sides.
  written.isActive = false;
  written.easingType = OUT_CIRCLE;
  written.startPosition = Vector2(0.0f, -10.0f);
  written.endPosition = Vector2(2.0f, 3.0f);
  written.timeTaken = 2.5f;
  written.canvasSize = Vector2(800.0f, 600.0f);
  written.scaleFactor = Vector2(2.0f, 0.5f);
  written.paddingTop = 1.0f;
  written.paddingBottom = 2.0f;
  written.paddingLeft = 3.0f;
  written.paddingRight = 4.0f;
  written.spacing = 6.0f;
  written.verticalLayout = false;
  written.horizontalLayout = true;
  const std::string text = Written(written);
  // If this key were absent, last would be npos, the largest size_t, and the first order check
  // below would fail.
  std::size_t last = text.find("\"Hide Flags\"");
  for (const char* key : {"Is Active", "Easing Type", "Start Position", "End Position", "Time Taken", "Canvas Size",
                          "Scale Factor", "Padding Top", "Padding Bottom", "Padding Left", "Padding Right", "Spacing",
                          "Vertical Layout", "Horizontal Layout"}) {
    const std::size_t at = text.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }

  Canvas read;
  ASSERT_TRUE(Read(read, text));
  EXPECT_FALSE(read.isActive);
  EXPECT_EQ(read.easingType, OUT_CIRCLE);
  EXPECT_EQ(read.startPosition, written.startPosition);
  EXPECT_EQ(read.endPosition, written.endPosition);
  EXPECT_EQ(read.timeTaken, 2.5f);
  EXPECT_EQ(read.canvasSize, written.canvasSize);
  EXPECT_EQ(read.scaleFactor, written.scaleFactor);
  EXPECT_EQ(read.paddingTop, 1.0f);
  EXPECT_EQ(read.paddingBottom, 2.0f);
  EXPECT_EQ(read.paddingLeft, 3.0f);
  EXPECT_EQ(read.paddingRight, 4.0f);
  EXPECT_EQ(read.spacing, 6.0f);
  EXPECT_FALSE(read.verticalLayout);
  EXPECT_TRUE(read.horizontalLayout);
}

TEST_F(CanvasTest, FlagsAreTrueOnlyForTrueAndUnknownKeysAreSkipped) {
  Canvas canvas;
  // Both flags start as true, so ending up false proves that the string and the number were read
  // as "not true" rather than ignored. "Size" comes last so that its message is the last log line.
  ASSERT_TRUE(Read(canvas, R"({"Is Active": "yes", "Vertical Layout": 1, "Spacing": 2.0, "Spacing": 7.0, "Size": 3})"));
  EXPECT_FALSE(canvas.isActive);
  EXPECT_FALSE(canvas.verticalLayout);
  EXPECT_EQ(canvas.spacing, 7.0f);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Deserialization Error: Size is skipped.");
}

TEST_F(CanvasTest, ACloneCopiesTheValuesButNotTheChildrenOrTheEase) {
  Canvas canvas;
  // NONE is not the default easing, so finding it in the copy proves that it was copied.
  canvas.easingType = NONE;
  canvas.startPosition = Vector2(1.0f, 2.0f);
  canvas.elapsedTime = 0.5f;
  canvas.uiChildren.push_back(MakeObject("Child"));
  const auto copy = std::dynamic_pointer_cast<Canvas>(canvas.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->easingType, NONE);
  EXPECT_EQ(copy->startPosition, canvas.startPosition);
  EXPECT_TRUE(copy->uiChildren.empty());
  EXPECT_EQ(copy->elapsedTime, 0.0f);
}

TEST_F(CanvasTest, EnablingRestartsTheEaseAndBothEventsMarkTheLayout) {
  Canvas canvas;
  canvas.elapsedTime = 0.75f;
  canvas.OnDisable();
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_EQ(canvas.elapsedTime, 0.75f);
  // The flag is cleared again so that the next check sees the mark made by OnEnable, not the one
  // left by OnDisable.
  UIManager::layoutDirty = false;
  canvas.OnEnable();
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_EQ(canvas.elapsedTime, 0.0f);
}

TEST_F(CanvasTest, AnimateFollowsTheCurveAndNoneGivesTheOrigin) {
  Canvas canvas;
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const Vector2 at = canvas.Animate(Vector2(0.0f, -10.0f), Vector2(0.0f, 0.0f), t);
    // The expected sine ease-in is start + (end - start) * (1 - cos(t * pi / 2)). For t = 0.5 that
    // is -10 + 10 * 0.2929, about -7.07.
    EXPECT_NEAR(at.y, -10.0f + 10.0f * (1.0f - std::cos(t * static_cast<float>(M_PI) / 2.0f)), 1e-4f) << t;
  }
  canvas.easingType = NONE;
  EXPECT_EQ(canvas.Animate(Vector2(3.0f, 4.0f), Vector2(5.0f, 6.0f), 0.5f), Vector2(0.0f, 0.0f));
}

TEST_F(CanvasTest, AttachingRegistersWithoutALogLineAndDetachingUnregisters) {
  const auto ui = UIManager::GetUIManager();
  // The manager is shared, so the test compares against the count found here instead of assuming
  // an empty list.
  const std::size_t canvases = ui->GetCanvases().size();
  auto object = MakeObject("Menu");
  // Clearing after MakeObject means that a line found below can only come from adding the canvas.
  Debug::ClearHistories();
  const auto canvas = std::dynamic_pointer_cast<Canvas>(object->AddComponent(std::string("Canvas")));
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(ui->GetCanvases().size(), canvases + 1);
  EXPECT_EQ(ui->GetCanvases().back(), canvas);
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
  EXPECT_EQ(object->AddComponent(std::string("Button")), nullptr) << "the UI slot is taken";
  EXPECT_EQ(object->GetComponent<Canvas>(), canvas);
  object->RemoveComponent("Canvas");
  EXPECT_EQ(ui->GetCanvases().size(), canvases);
}

}  // namespace
