/*
 * Feeds events straight into the token handler, without a reader, and checks the type and text it
 * holds afterwards. The text of doubles gets the closest look, over tens of thousands of values,
 * because the float reads convert from that text and so inherit its rounding.
 */
#include "utilities/JsonTokenHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace VorrelEngine;

namespace {

std::string Printf(double value) {
  // The largest double needs a sign, 309 digits, a point, six decimals and the terminator, 318
  // characters in all, so 400 is enough.
  std::vector<char> buffer(400);
  std::snprintf(buffer.data(), buffer.size(), "%f", value);
  return buffer.data();
}

TEST(JsonTokenHandler, StartsEmptyAndEveryEventOverwritesBothFields) {
  JsonTokenHandler handler;
  // type is null until the first event, so IsType has to cope with that before it compares any
  // text.
  EXPECT_EQ(handler.type, nullptr);
  EXPECT_FALSE(handler.IsType("Null"));
  EXPECT_TRUE(handler.Key("Name", 4, true));
  EXPECT_TRUE(handler.IsType("Key"));
  EXPECT_TRUE(handler.IsKey("Name"));
  EXPECT_FALSE(handler.IsKey("name"));
  EXPECT_FALSE(handler.IsType("key"));
  EXPECT_TRUE(handler.Null());
  EXPECT_TRUE(handler.IsType("Null"));
  EXPECT_EQ(handler.text, "");
  EXPECT_FALSE(handler.IsKey("Name"));
  handler.Int64(-5000000000ll);
  EXPECT_EQ(handler.text, "-5000000000");
  handler.Uint64(18446744073709551615ull);
  EXPECT_EQ(handler.text, "18446744073709551615");
  handler.EndArray(3);
  EXPECT_TRUE(handler.IsType("EndArray"));
  EXPECT_EQ(handler.text, "3");
}

TEST(JsonTokenHandler, DoubleTextIsPrintfFixedSixDecimals) {
  // Ties go to the even digit: 0.0078125 becomes 0.007812 and 0.0234375 becomes 0.023438.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                2.5,
                                0.0000001,
                                -0.0000001,
                                0.0000005,
                                0.0078125,  // an exact tie: rounds to even
                                0.0234375,
                                1.0 / 3.0,
                                0.1f,
                                123456789.1234567,
                                1.7e13,
                                1.9e13,
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity()};
  std::uint64_t seed = 42;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    std::uint64_t bits = seed;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bit patterns, and values scaled into the range stored floats live in.
    values.push_back(d);
    // The shift leaves 53 bits, which a double holds exactly; ldexp then divides by a power of two
    // from 2^0 to 2^69.
    values.push_back(std::ldexp(static_cast<double>(seed >> 11), -static_cast<int>(seed % 70)));
    // Multiples of 1/128 from -7000 to just under 8625. The odd ones have a 5 as their seventh and
    // last decimal, so they are exact ties.
    values.push_back(static_cast<double>(static_cast<float>((seed >> 40) % 2000000) / 128.0f - 7000.0f));
  }
  JsonTokenHandler handler;
  for (double v : values) {
    if (std::isnan(v)) {
      continue;
    }
    handler.Double(v);
    ASSERT_EQ(handler.text, Printf(v)) << "bits of " << v;
    ASSERT_TRUE(handler.IsType("Double"));
  }
}

}  // namespace
