/*
 * Covers the helpers that turn tokens into values and values into JSON text. Two families of reads
 * are contrasted: ReadBool, ReadInt, ReadFloat and ReadVector2 insist on certain token kinds,
 * while the ReadAs calls convert the token's text and log a number they cannot convert. Both start
 * with the handler on a key and step to the value themselves. The conversions are also tested on
 * bare strings, and two of the writing tests feed their output back through a reader. The Debug
 * history is shared between tests, so those that inspect it clear it first.
 */
#include "utilities/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "math/Vector2.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;
using TestSupport::JsonInput;

namespace {

// Places the handler on the key "v" of {"v": <value>, "next": 1}.
struct ValueInput {
  // EXPECT is used because the ASSERT macros return from the function, which does not compile in a
  // constructor. The trailing "next" key lets a test see where a read has left the stream.
  explicit ValueInput(const std::string& value) : input("{\"v\": " + value + ", \"next\": 1}") {
    EXPECT_TRUE(input.StepToKey("v"));
  }
  JsonInput input;
  Json::Reader& R() { return input.Reader(); }
  Json::ReadStream& S() { return input.Stream(); }
  JsonTokenHandler& H() { return input.Handler(); }
};

// The token kind decides, not the value: 7.0 is a Double and refused by ReadInt, 7 is a Uint and
// refused by ReadFloat. 4294967296 arrives as Uint64, which none of the three accepts.
TEST(JsonTypedReads, AcceptOnlyTheirTokenKinds) {
  struct Case {
    const char* value;
    bool boolOk, intOk, floatOk;
  };
  const Case cases[] = {
      {"true", true, false, false},    {"false", true, false, false}, {"\"true\"", false, false, false},
      {"7", false, true, false},       {"-7", false, true, false},    {"7.0", false, false, true},
      {"4294967296", false, false, false}, {"null", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    {
      // Each read gets an input of its own, since a read moves the stream past the value.
      ValueInput in(c.value);
      bool b = true;
      EXPECT_EQ(Json::ReadBool(in.R(), in.S(), in.H(), b), c.boolOk);
    }
    {
      ValueInput in(c.value);
      int i = 99;
      EXPECT_EQ(Json::ReadInt(in.R(), in.S(), in.H(), i), c.intOk);
      // A refused read must leave the caller's variable as it was.
      if (!c.intOk) {
        EXPECT_EQ(i, 99);
      }
    }
    {
      ValueInput in(c.value);
      float f = 99.0f;
      EXPECT_EQ(Json::ReadFloat(in.R(), in.S(), in.H(), f), c.floatOk);
      if (!c.floatOk) {
        EXPECT_EQ(f, 99.0f);
      }
    }
  }
}

TEST(JsonTypedReads, ConvertTheTokenText) {
  {
    ValueInput in("false");
    bool b = true;
    ASSERT_TRUE(Json::ReadBool(in.R(), in.S(), in.H(), b));
    EXPECT_FALSE(b);
  }
  {
    // 3000000000 fits an unsigned int, so the token is a Uint and is accepted; the conversion to
    // int then clamps it.
    ValueInput in("3000000000");
    int i = 0;
    ASSERT_TRUE(Json::ReadInt(in.R(), in.S(), in.H(), i));
    EXPECT_EQ(i, 2147483647);
  }
  {
    ValueInput in("-12");
    int i = 0;
    ASSERT_TRUE(Json::ReadInt(in.R(), in.S(), in.H(), i));
    EXPECT_EQ(i, -12);
  }
  {
    ValueInput in("2.5");
    float f = 0.0f;
    ASSERT_TRUE(Json::ReadFloat(in.R(), in.S(), in.H(), f));
    // The float is made from this text and not from the parsed double, so digits past the sixth
    // decimal are gone before the conversion.
    EXPECT_EQ(in.H().text, "2.500000");
    EXPECT_EQ(f, 2.5f);
  }
  {
    // Six decimals: anything below 0.0000005 reads back as zero.
    ValueInput in("0.0000001");
    float f = 1.0f;
    ASSERT_TRUE(Json::ReadFloat(in.R(), in.S(), in.H(), f));
    EXPECT_EQ(f, 0.0f);
  }
}

// A refusal does not put the token back, so a caller that carries on after false meets the next
// key and not the refused value.
TEST(JsonTypedReads, ConsumeTheValueTokenEvenWhenRefused) {
  ValueInput in("\"text\"");
  int i = 5;
  EXPECT_FALSE(Json::ReadInt(in.R(), in.S(), in.H(), i));
  ASSERT_TRUE(in.input.Step());
  EXPECT_TRUE(in.H().IsKey("next"));
}

// One input for ReadVector2, with the result it must return and the vector it must leave behind.
struct Vector2Case {
  const char* value;
  bool ok;
  Vector2 expected;  // starting from (7, 8)
};

TEST(JsonReadVector2, AcceptsOneObjectWithDoubleComponents) {
  // An integer component is passed over without failing the read: { "x": 1, "y": 2.0 } keeps x at
  // 7 and sets y to 2. A failed read leaves both components alone even if an earlier one was
  // readable, as with the repeated x, so nothing may reach the vector until the whole value has
  // been accepted.
  const Vector2Case cases[] = {
      {R"([ { "x": 1.0, "y": 2.5 } ])", true, {1.0f, 2.5f}},
      {R"([ { "y": 2.5, "x": 1.0 } ])", true, {1.0f, 2.5f}},
      {R"([ { "x": 1, "y": 2.0 } ])", true, {7.0f, 2.0f}},
      {R"([ { "y": -3.0 } ])", true, {7.0f, -3.0f}},
      {R"([ ])", true, {7.0f, 8.0f}},
      {R"([ { } ])", true, {7.0f, 8.0f}},
      {R"([ { "x": 1.0 }, { "x": 2.0 } ])", false, {7.0f, 8.0f}},
      {R"([ { "x": 1.0, "x": 2.0 } ])", false, {7.0f, 8.0f}},
      {R"([ { "z": 1.0 } ])", false, {7.0f, 8.0f}},
      {R"([ [ { "x": 1.0 } ] ])", false, {7.0f, 8.0f}},
      {R"({ "x": 1.0 })", false, {7.0f, 8.0f}},
      {R"(1.0)", false, {7.0f, 8.0f}},
      {R"([ 1.0 ])", false, {7.0f, 8.0f}},
  };
  for (const Vector2Case& c : cases) {
    SCOPED_TRACE(c.value);
    ValueInput in(c.value);
    Vector2 v(7.0f, 8.0f);
    EXPECT_EQ(Json::ReadVector2(in.R(), in.S(), in.H(), v), c.ok);
    EXPECT_EQ(v, c.expected);
  }
}

// The read has to consume the closing bracket itself; otherwise the caller's next step would give
// EndArray instead of the next key.
TEST(JsonReadVector2, LeavesTheHandlerOnTheClosingBracket) {
  ValueInput in(R"([ { "x": 1.0, "y": 2.0 } ])");
  Vector2 v;
  ASSERT_TRUE(Json::ReadVector2(in.R(), in.S(), in.H(), v));
  EXPECT_TRUE(in.H().IsType("EndArray"));
  ASSERT_TRUE(in.input.Step());
  EXPECT_TRUE(in.H().IsKey("next"));
}

// These functions have no way to report failure. Numbers out of range clamp to the nearest limit,
// and text without a number gives 0, which a caller cannot tell from a real 0.
TEST(JsonConversions, StreamExtractionsBehindTheTypedReads) {
  EXPECT_TRUE(Json::StringToBool("true"));
  EXPECT_FALSE(Json::StringToBool("false"));
  EXPECT_EQ(Json::StringToInt("3000000000"), 2147483647);
  // The minimum is spelled as a subtraction because 2147483648 alone does not fit a 32-bit int.
  EXPECT_EQ(Json::StringToInt("-3000000000"), -2147483647 - 1);
  EXPECT_EQ(Json::StringToFloat("0.100000"), 0.1f);
  // Beyond the float range, extraction stores the largest float.
  EXPECT_EQ(Json::StringToFloat("1e39"), std::numeric_limits<float>::max());
  EXPECT_EQ(Json::StringToFloat("-1e39"), -std::numeric_limits<float>::max());
  // Whatever the extraction stops at, and text with no number at all.
  EXPECT_EQ(Json::StringToInt("12.7"), 12);
  EXPECT_EQ(Json::StringToInt("abc"), 0);
}

// Out-of-range numbers fail here where the extractions above clamp: 3000000000 gives false, not
// 2147483647. Leading blanks and trailing text are accepted, so 1.900000, the form a Double token
// takes, gives 1.
TEST(JsonConversions, DirectConversionsFailOnTextThatIsNoNumber) {
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  };
  const IntCase ints[] = {
      {"42", true, 42},          {"  -7", true, -7},          {"+3", true, 3},
      {"12abc", true, 12},       {"1.900000", true, 1},       {"-2147483648", true, -2147483647 - 1},
      {"abc", false, 0},         {"", false, 0},              {"3000000000", false, 0},
      {"-", false, 0},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    int value = 0;
    EXPECT_EQ(Json::TextToInt(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }

  struct Uint64Case {
    const char* text;
    bool ok;
    std::uint64_t value;
  };
  // The first value is the maximum and the fourth is one more, which must fail. -1 must fail too
  // and not wrap round to the maximum, while -0 passes because it is zero.
  const Uint64Case uints[] = {
      {"18446744073709551615", true, std::numeric_limits<std::uint64_t>::max()},
      {"12", true, 12},
      {"-0", true, 0},
      {"18446744073709551616", false, 0},
      {"-1", false, 0},
      {"x1", false, 0},
  };
  for (const Uint64Case& c : uints) {
    SCOPED_TRACE(c.text);
    std::uint64_t value = 0;
    EXPECT_EQ(Json::TextToUint64(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }

  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  };
  // 1e39 is a valid double but lies beyond the largest float, about 3.4e38.
  const FloatCase floats[] = {
      {"2.500000", true, 2.5f}, {" -1.5x", true, -1.5f}, {"7", true, 7.0f},
      {"abc", false, 0.0f},     {"", false, 0.0f},       {"1e39", false, 0.0f},
  };
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.text);
    float value = 0.0f;
    EXPECT_EQ(Json::TextToFloat(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }

  // TextToBool returns the value itself, so a word in another case or a digit reads as false
  // without any sign of an error.
  EXPECT_TRUE(Json::TextToBool("true"));
  EXPECT_FALSE(Json::TextToBool("True"));
  EXPECT_FALSE(Json::TextToBool("1"));
}

// Clears the shared Debug history on both sides of a test, so that counts and indexes start from
// zero and no entries leak into the next test.
class JsonKeyReads : public ::testing::Test {
protected:
  void SetUp() override { Debug::ClearHistories(); }
  void TearDown() override { Debug::ClearHistories(); }
};

// ReadInt would refuse the string "12" and ReadFloat the Uint 1, but the ReadAs calls look only at
// the text. The keys are asked for in document order because the stream only moves forward.
TEST_F(JsonKeyReads, DirectReadsTakeAnyTokenKind) {
  JsonInput in(R"({"s": "text", "b": true, "i": "12", "u": 18446744073709551615, "f": 1})");
  std::string s;
  bool b = false;
  int i = 0;
  std::uint64_t u = 0;
  float f = 0.0f;
  ASSERT_TRUE(in.StepToKey("s"));
  EXPECT_TRUE(Json::ReadAsString(in.Reader(), in.Stream(), in.Handler(), s));
  ASSERT_TRUE(in.StepToKey("b"));
  EXPECT_TRUE(Json::ReadAsBool(in.Reader(), in.Stream(), in.Handler(), b));
  ASSERT_TRUE(in.StepToKey("i"));
  EXPECT_TRUE(Json::ReadAsInt(in.Reader(), in.Stream(), in.Handler(), i));
  ASSERT_TRUE(in.StepToKey("u"));
  EXPECT_TRUE(Json::ReadAsUint64(in.Reader(), in.Stream(), in.Handler(), u));
  ASSERT_TRUE(in.StepToKey("f"));
  EXPECT_TRUE(Json::ReadAsFloat(in.Reader(), in.Stream(), in.Handler(), f));
  EXPECT_EQ(s, "text");
  EXPECT_TRUE(b);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(u, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(f, 1.0f);
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
}

// Each failure keeps the variable's old value, logs the key with the offending text and leaves the
// stream ready for the next key. The reasons differ: no digits, a negative number for an unsigned
// target, and a value past the float range.
TEST_F(JsonKeyReads, UnconvertibleNumberFailsOnlyThatKey) {
  JsonInput in(R"({"Hide Flags": "abc", "Shown Order": -4, "Rotation": 1e39, "Next": 5})");
  int flags = 3;
  std::uint64_t order = 9;
  float rotation = 2.0f;
  ASSERT_TRUE(in.StepToKey("Hide Flags"));
  EXPECT_FALSE(Json::ReadAsInt(in.Reader(), in.Stream(), in.Handler(), flags));
  ASSERT_TRUE(in.StepToKey("Shown Order"));
  EXPECT_FALSE(Json::ReadAsUint64(in.Reader(), in.Stream(), in.Handler(), order));
  ASSERT_TRUE(in.StepToKey("Rotation"));
  EXPECT_FALSE(Json::ReadAsFloat(in.Reader(), in.Stream(), in.Handler(), rotation));
  EXPECT_EQ(flags, 3);
  EXPECT_EQ(order, 9u);
  EXPECT_EQ(rotation, 2.0f);
  // The load goes on with the next key.
  ASSERT_TRUE(in.Step());
  EXPECT_TRUE(in.Handler().IsKey("Next"));
  const auto& log = Debug::GetSystemHistory();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "[SYSTEM_DEBUG] Deserialization Error: Hide Flags has the unreadable value abc.");
  EXPECT_EQ(log[1], "[SYSTEM_DEBUG] Deserialization Error: Shown Order has the unreadable value -4.");
  // rfind with position 0 tests for a prefix. The value is left out because the handler holds 1e39
  // in fixed notation with dozens of digits, not as it was written.
  EXPECT_EQ(log[2].rfind("[SYSTEM_DEBUG] Deserialization Error: Rotation has the unreadable value ", 0), 0u);
}

// Skipping takes a single step past the key. For a nested value that is just the opening bracket,
// so the caller still receives StartObject and the tokens after it.
TEST_F(JsonKeyReads, UnknownKeyIsLoggedAndOnlyItsFirstTokenPassedOver) {
  JsonInput in(R"({"Colour": [ { "r": 1.0 } ], "Next": 1})");
  ASSERT_TRUE(in.StepToKey("Colour"));
  EXPECT_TRUE(Json::SkipUnknownKey(in.Reader(), in.Stream(), in.Handler()));
  EXPECT_TRUE(in.Handler().IsType("StartArray"));
  ASSERT_TRUE(in.Step());
  EXPECT_TRUE(in.Handler().IsType("StartObject"));
  ASSERT_EQ(Debug::GetSystemHistory().size(), 1u);
  EXPECT_EQ(Debug::GetSystemHistory()[0], "[SYSTEM_DEBUG] Deserialization Error: Colour is skipped.");
}

TEST(JsonWriting, FloatsAreWrittenAsShortestDoubles) {
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartArray();
    Json::WriteFloat(w, 1.0f);
    Json::WriteFloat(w, 0.5f);
    Json::WriteFloat(w, 0.1f);
    Json::WriteFloat(w, 2.5f);
    Json::WriteFloat(w, -3.0f);
    w.EndArray();
  });
  EXPECT_EQ(text, "[\n    1.0,\n    0.5,\n    0.10000000149011612,\n    2.5,\n    -3.0\n]");
}

// JSON has no form for NaN or infinity. Three of the four components are not finite, hence three
// log entries, while 2.0 passes through unchanged.
TEST(JsonWriting, NonFiniteFloatsAreWrittenAsZeroSoTheFileStaysReadable) {
  Debug::ClearHistories();
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    w.Key("Position");
    Vector2(std::numeric_limits<float>::quiet_NaN(), 2.0f).Serialize(w);
    w.Key("Scale");
    Vector2(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()).Serialize(w);
    w.EndObject();
  });
  TestSupport::JsonInput in(text);
  ASSERT_TRUE(in.StepToKey("Position"));
  // Starting from (5, 5) shows that the zero comes from the text and not from the initial value.
  Vector2 position(5, 5);
  EXPECT_TRUE(Json::ReadVector2(in.Reader(), in.Stream(), in.Handler(), position));
  EXPECT_EQ(position, Vector2(0.0f, 2.0f));
  ASSERT_TRUE(in.StepToKey("Scale"));
  Vector2 scale(5, 5);
  EXPECT_TRUE(Json::ReadVector2(in.Reader(), in.Stream(), in.Handler(), scale));
  EXPECT_EQ(scale, Vector2(0.0f, 0.0f));
  ASSERT_EQ(Debug::GetSystemHistory().size(), 3u);
  EXPECT_EQ(Debug::GetSystemHistory()[0], "[SYSTEM_DEBUG] Serialization Error: nan is written as 0.0.");
  Debug::ClearHistories();
}

TEST(JsonWriting, ValuesOfEveryKindRoundTripThroughTheReader) {
  std::string text = TestSupport::WriteJson([](Json::Writer& w) {
    w.StartObject();
    Json::WriteKey(w, "Name");
    // The explicit length carries the string past its embedded zero: a, quote, b, zero, c make 5.
    Json::WriteString(w, std::string("a\"b\0c", 5));
    w.Key("On");
    w.Bool(true);
    w.Key("Int");
    w.Int(-5);
    w.Key("Id");
    w.Uint64(12345678901234ull);
    w.Key("Tiny");
    // The text keeps this value, but the handler's six decimals turn it into zero on the way back.
    // ReadFloat still succeeds, since the token is a Double.
    Json::WriteFloat(w, 0.0000001f);
    w.EndObject();
  });
  TestSupport::JsonInput in(text);
  std::string name;
  bool on = false;
  int i = 0;
  std::uint64_t id = 0;
  float tiny = 1.0f;
  ASSERT_TRUE(in.StepToKey("Name"));
  Json::ReadAsString(in.Reader(), in.Stream(), in.Handler(), name);
  ASSERT_TRUE(in.StepToKey("On"));
  Json::ReadBool(in.Reader(), in.Stream(), in.Handler(), on);
  ASSERT_TRUE(in.StepToKey("Int"));
  Json::ReadInt(in.Reader(), in.Stream(), in.Handler(), i);
  ASSERT_TRUE(in.StepToKey("Id"));
  Json::ReadAsUint64(in.Reader(), in.Stream(), in.Handler(), id);
  ASSERT_TRUE(in.StepToKey("Tiny"));
  EXPECT_TRUE(Json::ReadFloat(in.Reader(), in.Stream(), in.Handler(), tiny));
  EXPECT_EQ(name, std::string("a\"b\0c", 5));
  EXPECT_TRUE(on);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(id, 12345678901234ull);
  EXPECT_EQ(tiny, 0.0f);
}

}  // namespace
