/*
 * Fixes the arithmetic, geometry, text and JSON behaviour of Vector2, including the results for
 * zero, tiny and out-of-range input. Most rules sit in two tables, one for functions that give a
 * vector and one for those that give a float; each row holds a callable that its loop runs and
 * compares. The JSON tests write a value, move a reader to its key and read it back into a vector
 * holding other numbers.
 */
#include "math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace {

std::string Text(const Vector2& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The computation is stored as a callable so that it runs inside the loop, under the trace that
// carries its name.
struct VectorCase {
  const char* name;
  std::function<Vector2()> compute;
  Vector2 expected;
};

TEST(Vector2, OperationsFollowTheEngineRules) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Dividing by zero leaves the vector as it was. GetNormalized gives zero for lengths up to
  // 0.0001, while Normalize scales even 0.00005 up to 1 and leaves just the zero vector alone.
  // Lerp clamps its factor to 0..1, so 2 ends at the target. Perpendicular turns (x, y) into (y,
  // -x), and the scalar cross gives (-s*y, s*x), here (-2*4, 2*3) = (-8, 6).
  const VectorCase cases[] = {
      {"default", [] { return Vector2(); }, {0, 0}},
      {"sum", [] { return Vector2(1, 2) + Vector2(3, -4); }, {4, -2}},
      {"difference", [] { return Vector2(1, 2) - Vector2(3, -4); }, {-2, 6}},
      {"+=", [] { Vector2 v(1, 2); v += Vector2(1, 1); return v; }, {2, 3}},
      {"-=", [] { Vector2 v(1, 2); v -= Vector2(1, 1); return v; }, {0, 1}},
      {"times float", [] { return Vector2(1, -2) * 3.0f; }, {3, -6}},
      {"float times", [] { return 3.0f * Vector2(1, -2); }, {3, -6}},
      {"divide", [] { return Vector2(3, 4) / 2.0f; }, {1.5f, 2}},
      {"divide by zero", [] { return Vector2(3, 4) / 0.0f; }, {3, 4}},
      {"/= zero", [] { Vector2 v(3, 4); v /= 0.0f; return v; }, {3, 4}},
      {"/= two", [] { Vector2 v(3, 4); v /= 2.0f; return v; }, {1.5f, 2}},
      {"negate", [] { return -Vector2(1, -2); }, {-1, 2}},
      {"normalised copy", [] { return Vector2(3, 4).GetNormalized(); }, {0.6f, 0.8f}},
      {"normalised copy of short", [] { return Vector2(0.00005f, 0).GetNormalized(); }, {0, 0}},
      {"normalised copy at threshold", [] { return Vector2(0.0001f, 0).GetNormalized(); }, {0, 0}},
      {"normalised copy above threshold", [] { return Vector2(0.0002f, 0).GetNormalized(); }, {1, 0}},
      {"normalise short in place", [] { Vector2 v(0.00005f, 0); v.Normalize(); return v; }, {1, 0}},
      {"normalise zero in place", [] { Vector2 v; v.Normalize(); return v; }, {0, 0}},
      {"normalise in place", [] { Vector2 v(0, -5); v.Normalize(); return v; }, {0, -1}},
      {"lerp beyond one", [] { return Vector2::Lerp({0, 0}, {10, 0}, 2.0f); }, {10, 0}},
      {"lerp below zero", [] { return Vector2::Lerp({0, 0}, {10, 0}, -1.0f); }, {0, 0}},
      {"lerp quarter", [] { return Vector2::Lerp({0, 0}, {10, 0}, 0.25f); }, {2.5f, 0}},
      {"lerp zero gives a", [] { return Vector2::Lerp({1, 2}, {10, 0}, 0.0f); }, {1, 2}},
      {"perpendicular", [] { return Vector2::Perpendicular({1, 2}); }, {2, -1}},
      {"scalar cross", [] { return Vector2::Cross(2.0f, Vector2(3, 4)); }, {-8, 6}},
      {"constants", [] { return Vector2::Zero + Vector2::Up * 2.0f + Vector2::Right * 3.0f; }, {3, 2}},
  };
  for (const VectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 v = c.compute();
    // Allows a few units of rounding in the last place, which values such as 0.6 and 0.8 need.
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
  }
  EXPECT_FALSE(Vector2(nan, 0) == Vector2(nan, 0));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
  // Equality has no tolerance: a difference of 0.0001 already counts.
  EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.0001f));
}

struct ScalarCase {
  const char* name;
  std::function<float()> compute;
  float expected;
};

TEST(Vector2, ScalarFunctions) {
  // Dot normalises both arguments first, so (2, 0) and (3, 0) give 1 and not 6, and a vector too
  // short to normalise gives 0. Angle is in degrees and signed, positive counter-clockwise from
  // the first vector to the second, so swapping the arguments flips the sign, even for a half
  // turn. SqDistance leaves out the root: 3*3 + 4*4 = 25.
  const ScalarCase cases[] = {
      {"dot of normalised copies", [] { return Vector2::Dot({2, 0}, {3, 0}); }, 1.0f},
      {"dot opposite", [] { return Vector2::Dot({1, 0}, {-1, 0}); }, -1.0f},
      {"dot with zero", [] { return Vector2::Dot({0, 0}, {3, 4}); }, 0.0f},
      {"dot perpendicular", [] { return Vector2::Dot({0, 7}, {3, 0}); }, 0.0f},
      {"dot of tiny vector", [] { return Vector2::Dot({0.00005f, 0}, {1, 0}); }, 0.0f},
      {"cross", [] { return Vector2::Cross(Vector2(1, 0), Vector2(0, 1)); }, 1.0f},
      {"angle quarter", [] { return Vector2::Angle({1, 0}, {0, 1}); }, 90.0f},
      {"angle back", [] { return Vector2::Angle({0, 1}, {1, 0}); }, -90.0f},
      {"angle with zero", [] { return Vector2::Angle({0, 0}, {1, 0}); }, 0.0f},
      {"angle half from left", [] { return Vector2::Angle({-1, 0}, {1, 0}); }, -180.0f},
      {"angle half from right", [] { return Vector2::Angle({1, 0}, {-1, 0}); }, 180.0f},
      {"angle 45", [] { return Vector2::Angle({2, 0}, {5, 5}); }, 45.0f},
      {"magnitude", [] { return Vector2::Magnitude({3, 4}); }, 5.0f},
      {"distance", [] { return Vector2::Distance({1, 1}, {4, 5}); }, 5.0f},
      {"square distance", [] { return Vector2::SqDistance({1, 1}, {4, 5}); }, 25.0f},
  };
  for (const ScalarCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.compute(), c.expected);
  }
}

TEST(Vector2, TextFormUsesTheStreamNotation) {
  EXPECT_EQ(Text({1, 0.5f}), "(1, 0.5)");
  EXPECT_EQ(Text({1000000, -2}), "(1e+06, -2)");
  std::ostringstream fixed;
  // The caller's format flags must reach both numbers, so the operator has to write them to the
  // given stream directly.
  fixed << std::fixed << Vector2(1, 2);
  EXPECT_EQ(fixed.str(), "(1.000000, 2.000000)");
}

TEST(Vector2, JsonFormIsAnArrayHoldingOneObject) {
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    w.Key("Position");
    Vector2(1.0f, 2.5f).Serialize(w);
    w.EndObject();
  });
  EXPECT_EQ(text,
            "{\n    \"Position\": [\n        {\n            \"x\": 1.0,\n            \"y\": 2.5\n"
            "        }\n    ]\n}");

  TestSupport::JsonInput in(text);
  // Deserialize carries on from where the reader stands, so it has to be at the key first; without
  // that the rest of the test means nothing.
  ASSERT_TRUE(in.StepToKey("Position"));
  // Starts at (9, 9) so that a coordinate left unread shows up.
  Vector2 read(9, 9);
  EXPECT_TRUE(read.Deserialize(in.Reader(), in.Stream(), in.Handler()));
  EXPECT_EQ(read, Vector2(1.0f, 2.5f));
}

TEST(Vector2, ValuesBelowSixDecimalsReadBackAsZero) {
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    w.Key("v");
    // The JSON text keeps six decimals: 0.0000001 is written as zero and 0.1234567 comes back as
    // 0.123457. Small values are therefore lost in a save and load.
    Vector2(0.0000001f, 0.1234567f).Serialize(w);
    w.EndObject();
  });
  TestSupport::JsonInput in(text);
  ASSERT_TRUE(in.StepToKey("v"));
  Vector2 read(9, 9);
  ASSERT_TRUE(read.Deserialize(in.Reader(), in.Stream(), in.Handler()));
  EXPECT_EQ(read.x, 0.0f);
  EXPECT_EQ(read.y, 0.123457f);
}

}  // namespace
