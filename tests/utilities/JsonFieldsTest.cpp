/*
 * Writes one object with a field for each of several value types and compares the whole text, so a
 * change in layout, number form or choice of overload shows up as a mismatch.
 */
#include "utilities/JsonFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "math/Colour.h"
#include "math/Vector2.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace {

// Each value type takes the writer's form for it; a literal is text, not a bool.
TEST(JsonFields, EachValueTypeIsWrittenInItsOwnForm) {
  const std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    Json::WriteField(w, "Flag", true);
    Json::WriteField(w, "Int", -3);
    Json::WriteField(w, "Index", 4u);
    // The largest 64-bit value has to stay an integer; a detour through double would round it to
    // 18446744073709551616.
    Json::WriteField(w, "Mask", std::numeric_limits<std::uint64_t>::max());
    // The float is widened to double before it is printed, so 0.1f shows the digits of the nearest
    // float and not 0.1.
    Json::WriteField(w, "Float", 0.1f);
    Json::WriteField(w, "Name", std::string("Ship"));
    Json::WriteField(w, "Literal", "");
    Json::WriteField(w, "At", Vector2(1.0f, -2.0f));
    Json::WriteField(w, "Tint", Colour(0.0f, 0.5f, 1.0f, 1.0f));
    w.EndObject();
  });
  const std::string expected =
      "{\n    \"Flag\": true,\n    \"Int\": -3,\n    \"Index\": 4,\n    \"Mask\": 18446744073709551615,\n"
      "    \"Float\": 0.10000000149011612,\n    \"Name\": \"Ship\",\n    \"Literal\": \"\",\n"
      "    \"At\": [\n        {\n            \"x\": 1.0,\n            \"y\": -2.0\n        }\n    ],\n"
      "    \"Tint\": [\n        {\n            \"r\": 0.0,\n            \"g\": 0.5,\n            \"b\": 1.0,\n"
      "            \"a\": 1.0\n        }\n    ]\n}";
  EXPECT_EQ(text, expected);
}

}  // namespace
