#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "FieldWidgets.h"
#include "ImGuiHarness.h"
#include "graphics/text/TextAlignment.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace {

using namespace VorrelEngine;
using MetaObject::Concept;
using MetaObject::Model;

template <typename T>
bool Changed(const std::shared_ptr<Concept>& model) {
  return dynamic_cast<Model<T&>&>(*model).changed;
}

class FieldModelTest : public ::testing::Test {
protected:
  void SetUp() override { VorrelEditor::RegisterFieldWidgets(); }
  ImGuiHarness ui;
};

// Typing into one channel of the colour editor: each channel alone marks the field changed.
TEST_F(FieldModelTest, AColourEditOfOneChannelAloneIsAChange) {
  struct Case {
    int channel;  // 0 red .. 3 alpha
    Colour expected;
  };
  const Case cases[] = {{3, Colour(1.0f, 1.0f, 1.0f, 0.0f)}, {2, Colour(1.0f, 1.0f, 0.0f, 1.0f)}};
  for (const Case& c : cases) {
    // A harness per case: the field typed into last stays active until focus moves.
    ImGuiHarness own;
    Colour colour;
    bool changedOnce = false;
    const auto draw = [&] {
      auto model = MetaObject::MakeModel(colour);
      model->Draw("Colour");
      changedOnce = changedOnce || Changed<Colour>(model);
    };
    own.Type(c.channel, "0", draw);
    EXPECT_EQ(colour, c.expected) << "channel " << c.channel;
    EXPECT_TRUE(changedOnce) << "channel " << c.channel;
  }
}

TEST_F(FieldModelTest, AVectorEditOfYAloneIsAChange) {
  Vector2 value(1.0f, 2.0f);
  bool changedOnce = false;
  ui.Type(1, "2.5", [&] {
    auto model = MetaObject::MakeModel(value);
    model->Draw("Pivot");
    changedOnce = changedOnce || Changed<Vector2>(model);
  });
  EXPECT_EQ(value, Vector2(1.0f, 2.5f));
  EXPECT_TRUE(changedOnce);
}

TEST_F(FieldModelTest, ANaNFloatReadsAsChangedEveryFrameAndAPlainOneOnlyWhenEdited) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  float plain = 3.0f;
  for (int frame = 0; frame < 3; ++frame) {
    auto nanModel = MetaObject::MakeModel(nan);
    auto plainModel = MetaObject::MakeModel(plain);
    ui.Frame([&] {
      nanModel->Draw("Radius");
      plainModel->Draw("Intensity");
    });
    EXPECT_TRUE(Changed<float>(nanModel)) << "frame " << frame;
    EXPECT_FALSE(Changed<float>(plainModel)) << "frame " << frame;
  }
}

// CopyFrom looks only at the other model: its kind and whether its last draw changed it.
TEST_F(FieldModelTest, CopyFromTakesOnlyAChangedModelOfTheSameKind) {
  int source = 1;
  int target = 5;
  float otherKind = 9.0f;
  auto sourceModel = MetaObject::MakeModel(source);
  ui.Frame([&] { sourceModel->Draw("Sorting Order"); });
  MetaObject::MakeModel(target)->CopyFrom(sourceModel);
  EXPECT_EQ(target, 5) << "a frame without an edit copies nothing";

  ui.Type(0, "7", [&] {
    sourceModel = MetaObject::MakeModel(source);
    sourceModel->Draw("Sorting Order");
    if (Changed<int>(sourceModel)) {
      MetaObject::MakeModel(target)->CopyFrom(sourceModel);
      MetaObject::MakeModel(otherKind)->CopyFrom(sourceModel);
    }
  });
  EXPECT_EQ(source, 7);
  EXPECT_EQ(target, 7);
  EXPECT_EQ(otherKind, 9.0f) << "a model of another kind is not copied";
}

// Each combo edits a copy of its own field: picking in one leaves the other as it was.
TEST_F(FieldModelTest, TwoAlignmentCombosEachShowAndEditTheirOwnValue) {
  TextAlignment first = LEFT;
  TextAlignment second = RIGHT;
  bool secondChanged = false;
  const auto draw = [&] {
    auto a = MetaObject::MakeModel(first);
    auto b = MetaObject::MakeModel(second);
    a->Draw("Alignment##first");
    b->Draw("Alignment##second");
    secondChanged = secondChanged || Changed<TextAlignment>(b);
  };
  ui.Frame(draw);
  ui.Click(ui.First(), draw);
  ASSERT_TRUE(ui.PopupOpen());
  ui.Frame(draw);  // a popup takes its place in the frame after it opened
  ui.Click(ui.PopupItem(1, ImGui::GetTextLineHeightWithSpacing()), draw);
  EXPECT_EQ(first, CENTER);
  EXPECT_EQ(second, RIGHT);
  EXPECT_FALSE(secondChanged);
}

// The integer kinds: the 64-bit one works on its low 32 bits and writes back every frame; both
// unsigned kinds store a negative entry as 0.
TEST_F(FieldModelTest, UnsignedFieldsKeepTheLow32BitsAndStoreNegativesAsZero) {
  std::uint64_t wide = (std::uint64_t{1} << 32) + 7;
  ui.Frame([&] { MetaObject::MakeModel(wide)->Draw("Font Size"); });
  EXPECT_EQ(wide, 7u);

  std::uint64_t typedWide = 3;
  std::uint32_t typedNarrow = 3;
  ui.Type(0, "-5", [&] { MetaObject::MakeModel(typedWide)->Draw("Font Size"); });
  ui.Type(0, "-5", [&] { MetaObject::MakeModel(typedNarrow)->Draw("Index"); });
  EXPECT_EQ(typedWide, 0u);
  EXPECT_EQ(typedNarrow, 0u);
}

TEST_F(FieldModelTest, ACheckBoxClickIsAChange) {
  bool value = false;
  bool changedOnce = false;
  const auto draw = [&] {
    auto model = MetaObject::MakeModel(value);
    model->Draw("IsWorldSpace");
    changedOnce = changedOnce || Changed<bool>(model);
  };
  ui.Frame(draw);
  ui.Click(ui.First(), draw);
  EXPECT_TRUE(value);
  EXPECT_TRUE(changedOnce);
}

}  // namespace
