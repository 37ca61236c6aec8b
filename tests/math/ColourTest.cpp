/*
 * Pins down how Colour compares, multiplies, converts between RGB and HSV, prints, and travels
 * through JSON. The conversions work in place and reuse the channels, so after ToHSV red holds the
 * hue in degrees, green the saturation and blue the value. The table-driven tests share one
 * comparison helper, and each case traces its input so that a failure names it.
 */
#include "math/Colour.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace {

// The colour channels get a tolerance because the conversions round; alpha is compared exactly, as
// no conversion may touch it.
void ExpectRgb(const Colour& c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-5f);
  EXPECT_NEAR(c.g, g, 1e-5f);
  EXPECT_NEAR(c.b, b, 1e-5f);
  EXPECT_EQ(c.a, a);
}

TEST(Colour, DefaultEqualityAndProduct) {
  EXPECT_EQ(Colour(), Colour(1, 1, 1, 1));
  EXPECT_FALSE(Colour(1, 1, 1, 1) == Colour(1, 1, 1, 0.5f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN differs from itself, so equality has to compare the channels as floats and not as raw
  // bytes.
  EXPECT_FALSE(Colour(nan, 0, 0, 1) == Colour(nan, 0, 0, 1));
  EXPECT_EQ(Colour(0.5f, 0.5f, 0.5f, 1) * Colour(1, 0, 0, 0.5f), Colour(0.5f, 0, 0, 0.5f));
}

struct HsvCase {
  Colour in;
  Colour out;
};

TEST(Colour, ToHsvPutsHueSaturationValueInTheChannels) {
  // For (0.2, 0.4, 0.6) blue is the largest and the spread is 0.4, so the hue is 60 * (4 + (0.2 -
  // 0.4) / 0.4) = 210 and the saturation 0.4 / 0.6. For (1, 0, 0.5) the hue comes to -30 and wraps
  // to 330. Greys have no spread and take hue 0.
  const HsvCase cases[] = {
      {{1, 0, 0, 0.3f}, {0, 1, 1, 0.3f}},       {{0, 1, 0, 1}, {120, 1, 1, 1}},
      {{0, 0, 1, 1}, {240, 1, 1, 1}},           {{1, 0, 1, 1}, {300, 1, 1, 1}},
      {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{1, 1, 0, 1}, {60, 1, 1, 1}},            {{1, 0, 0.5f, 1}, {330, 1, 1, 1}},
      {{0.2f, 0.4f, 0.6f, 1}, {210, 2.0f / 3.0f, 0.6f, 1}},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in.r) + "," + ::testing::PrintToString(c.in.g) + "," +
                 ::testing::PrintToString(c.in.b));
    Colour colour = c.in;
    colour.ToHSV();
    ExpectRgb(colour, c.out.r, c.out.g, c.out.b, c.out.a);
  }
}

TEST(Colour, FromHsvGivesRedGreenBlueBack) {
  // Hue 360 must give the same red as hue 0, and with saturation 0 the hue of 200 has no effect:
  // all three channels take the value 0.3.
  const HsvCase cases[] = {
      {{0, 1, 1, 1}, {1, 0, 0, 1}},         {{360, 1, 1, 1}, {1, 0, 0, 1}},
      {{120, 1, 1, 0.5f}, {0, 1, 0, 0.5f}}, {{200, 0, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}},
      {{240, 1, 1, 1}, {0, 0, 1, 1}},       {{300, 1, 1, 1}, {1, 0, 1, 1}},
      {{60, 0.5f, 1, 1}, {1, 1, 0.5f, 1}},  {{180, 1, 0.5f, 1}, {0, 0.5f, 0.5f, 1}},
      // A negative hue is not wrapped: -60 is sector -1, which reads as the last sector.
      {{-60, 1, 1, 1}, {1, 0, 1, 1}},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in.r));
    Colour colour = c.in;
    colour.FromHSV();
    ExpectRgb(colour, c.out.r, c.out.g, c.out.b, c.out.a);
  }
}

TEST(Colour, HsvRoundTrip) {
  Colour c(0.2f, 0.4f, 0.6f, 0.7f);
  c.ToHSV();
  c.FromHSV();
  ExpectRgb(c, 0.2f, 0.4f, 0.6f, 0.7f);
}

TEST(Colour, TextForm) {
  std::ostringstream out;
  out << Colour(1, 0.5f, 0, 1) << " " << Colour();
  EXPECT_EQ(out.str(), "(R:1, G:0.5, B:0, A:1) (R:1, G:1, B:1, A:1)");
}

TEST(Colour, JsonWrittenAsAnArrayHoldingOneObject) {
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    w.Key("Colour");
    Colour(1, 0.5f, 0, 1).Serialize(w);
    w.EndObject();
  });
  EXPECT_EQ(text,
            "{\n    \"Colour\": [\n        {\n            \"r\": 1.0,\n            \"g\": 0.5,\n"
            "            \"b\": 0.0,\n            \"a\": 1.0\n        }\n    ]\n}");
  TestSupport::JsonInput in(text);
  ASSERT_TRUE(in.StepToKey("Colour"));
  // Starts from zeros, since the default white would hide a red or alpha that was never read.
  Colour read(0, 0, 0, 0);
  EXPECT_TRUE(read.Deserialize(in.Reader(), in.Stream(), in.Handler()));
  EXPECT_EQ(read, Colour(1, 0.5f, 0, 1));
}

struct ReadCase {
  const char* value;
  bool ok;
  Colour expected;  // read into white
};

TEST(Colour, JsonReadTakesDoubleChannelsAsTheyCome) {
  // A failed read keeps what came before the failure: 0.5 stays in red when the unknown key "x"
  // stops the read. An integer such as 1 is refused where 1.0 is accepted. Several objects add up,
  // and a repeated key takes its last value.
  const ReadCase cases[] = {
      {R"([ { "a": 0.5 } ])", true, {1, 1, 1, 0.5f}},
      {R"([ { "r": 0.5, "x": 1.0 } ])", false, {0.5f, 1, 1, 1}},
      {R"([ { "g": 0.25, "r": 1 } ])", false, {1, 0.25f, 1, 1}},
      {R"([ ])", true, {1, 1, 1, 1}},
      {R"([ { } ])", true, {1, 1, 1, 1}},
      {R"([ { "r": 0.1 }, { "g": 0.2, "g": 0.3 } ])", true, {0.1f, 0.3f, 1, 1}},
      {R"([ { "rr": 0.1 } ])", false, {1, 1, 1, 1}},
      {R"({ "r": 0.1 })", false, {1, 1, 1, 1}},
      {R"([ 0.1 ])", false, {1, 1, 1, 1}},
      {R"("white")", false, {1, 1, 1, 1}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.value);
    TestSupport::JsonInput in(std::string("{\"c\": ") + c.value + "}");
    ASSERT_TRUE(in.StepToKey("c"));
    Colour read;
    EXPECT_EQ(read.Deserialize(in.Reader(), in.Stream(), in.Handler()), c.ok);
    ExpectRgb(read, c.expected.r, c.expected.g, c.expected.b, c.expected.a);
  }
}

}  // namespace
