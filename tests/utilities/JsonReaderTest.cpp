/*
 * Drives the pull reader one step at a time and checks which event each step hands to the token
 * handler, seen as a pair of type name and text. Whole documents go through PullTokens, while the
 * error and end-of-input cases step a JsonInput by hand to look at the state between steps. A
 * reader has to be initialised before its first step and again before a new input. The last test
 * takes RapidJSON's own push parser as the reference for the same documents.
 */
#include "utilities/JsonReader.h"

#include <gtest/gtest.h>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/JsonTestSupport.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;
using TestSupport::PullTokens;
using TestSupport::Token;
using Tokens = std::vector<Token>;

namespace {

// The text of an end event counts the direct members only: the outer object has "a" and closes
// with 1, without adding the nested "b".
TEST(JsonReader, NestedObjectGivesOneEventPerToken) {
  EXPECT_EQ(PullTokens(R"({"a":{"b":1}})"),
            (Tokens{{"StartObject", ""},
                    {"Key", "a"},
                    {"StartObject", ""},
                    {"Key", "b"},
                    {"Uint", "1"},
                    {"EndObject", "1"},
                    {"EndObject", "1"}}));
}

// The array closes with 5 for 1, -2, 2.5, {} and [], and the root with 5 for its five keys.
// Spaces, tabs, line feeds and carriage returns are mixed in and must give no events.
TEST(JsonReader, EveryTokenKindWithItsText) {
  EXPECT_EQ(PullTokens(" {\n\t\"n\": null, \"t\": true, \"f\": false, \"s\": \"hi\", \"arr\": [1, -2, 2.5, {}, []]\r\n} "),
            (Tokens{{"StartObject", ""},
                    {"Key", "n"},        {"Null", ""},
                    {"Key", "t"},        {"Bool", "true"},
                    {"Key", "f"},        {"Bool", "false"},
                    {"Key", "s"},        {"String", "hi"},
                    {"Key", "arr"},      {"StartArray", ""},
                    {"Uint", "1"},       {"Int", "-2"},
                    {"Double", "2.500000"},
                    {"StartObject", ""}, {"EndObject", "0"},
                    {"StartArray", ""},  {"EndArray", "0"},
                    {"EndArray", "5"},
                    {"EndObject", "5"}}));
}

struct NumberCase {
  const char* json;
  const char* type;
  const char* text;
};

// The narrowest fitting type wins: Uint then Uint64 for plain digits, Int then Int64 after a minus
// sign. 4294967295 is the last Uint and 4294967296 the first Uint64. Integers beyond 64 bits, a
// fraction or an exponent give Double, even for whole values such as 1.0 or 1e2.
TEST(JsonReader, NumbersAreSortedByTheirDigits) {
  const NumberCase cases[] = {
      {"0", "Uint", "0"},
      {"-0", "Int", "0"},
      {"-1", "Int", "-1"},
      {"-2147483648", "Int", "-2147483648"},
      {"-2147483649", "Int64", "-2147483649"},
      {"4294967295", "Uint", "4294967295"},
      {"4294967296", "Uint64", "4294967296"},
      {"-9223372036854775808", "Int64", "-9223372036854775808"},
      {"18446744073709551615", "Uint64", "18446744073709551615"},
      {"18446744073709551616", "Double", "18446744073709551616.000000"},
      {"-9223372036854775809", "Double", "-9223372036854775808.000000"},
      {"0.5", "Double", "0.500000"},
      {"1e2", "Double", "100.000000"},
      {"-2.5E-1", "Double", "-0.250000"},
      {"0.0000001", "Double", "0.000000"},
      {"1.0", "Double", "1.000000"},
      {"-0.0", "Double", "-0.000000"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.json);
    // The brackets make the number the middle one of three tokens; another count would mean it was
    // split or refused.
    Tokens tokens = PullTokens(std::string("[") + c.json + "]");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1], Token(c.type, c.text));
  }
}

// Keeps the exact double of the last number event.
struct DoubleCatcher : JsonTokenHandler {
  // The handler's text keeps six decimals, so 4.9e-324 would look like zero there; the double
  // itself has to be caught.
  double value = 0.0;
  bool Double(double d) {
    value = d;
    // Forwarding keeps type and text current, which the IsType check in the next test depends on.
    return JsonTokenHandler::Double(d);
  }
};

// strtod is the yardstick, and the parsed double must equal its result with no tolerance. Among
// the fixed cases, 9007199254740993.0 is 2^53 + 1, halfway between two doubles, so it has to round
// to the even one, 9007199254740992.
TEST(JsonReader, DoublesAreCorrectlyRounded) {
  std::vector<std::string> numbers = {"0.1", "-0.3", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308",
                                      "123456789012345678901234567890", "9007199254740993.0", "0.000001",
                                      "1e22", "1e23", "8.41e21", "-12345.678e-3", "0.1e-22"};
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced. The shift
  // by 33 keeps the upper 31 bits, as the low bits of this kind of generator repeat quickly.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(seed >> 33);
  };
  for (int i = 0; i < 3000; ++i) {
    std::string n = (next() % 2) ? "-" : "";
    n += std::to_string(next() % 100000);
    n += "." + std::to_string(next()) + std::to_string(next() % 1000);
    // About a third of the numbers get an exponent, from -30 to 29.
    if (next() % 3 == 0) {
      n += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
    }
    numbers.push_back(n);
  }
  for (const std::string& n : numbers) {
    SCOPED_TRACE(n);
    JsonReader reader;
    DoubleCatcher handler;
    // StringStream keeps only a pointer, so the text needs a named string that lives as long as
    // the stream.
    std::string doc = "[" + n + "]";
    rapidjson::StringStream stream(doc.c_str());
    reader.IterativeParseInit();
    ASSERT_TRUE(reader.IterativeParseNext(stream, handler));
    // The first step took the opening bracket; this one reads the number.
    ASSERT_TRUE(reader.IterativeParseNext(stream, handler));
    ASSERT_TRUE(handler.IsType("Double"));
    EXPECT_EQ(handler.value, std::strtod(n.c_str(), nullptr));
  }
}

TEST(JsonReader, StringsAreUnescapedAndTakenByLength) {
  Tokens tokens = PullTokens(R"({"k\"ey": "a\u00e9\n\\\/\t\ud83d\ude00", "nul": "a\u0000b"})");
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[1], Token("Key", "k\"ey"));
  // The surrogate pair at the end must merge into one four-byte UTF-8 sequence, not two separate
  // characters.
  EXPECT_EQ(tokens[2], Token("String", "a\xC3\xA9\n\\/\t\xF0\x9F\x98\x80"));
  // The length is given because a plain literal would end at the embedded zero.
  EXPECT_EQ(tokens[4].second, std::string("a\0b", 3));
}

// A step that meets bad syntax returns false and sets the parse error but leaves the handler as it
// was. In [01] the 0 is a complete Uint, so two steps pass and the stray 1 fails the third. 1e400
// fails because it is beyond the range of a double.
TEST(JsonReader, SyntaxErrorsFailTheStepAndKeepThePreviousToken) {
  struct ErrorCase {
    const char* json;
    std::size_t goodTokens;  // tokens read before the failing step
  };
  const ErrorCase cases[] = {
      {"", 0},
      {"   ", 0},
      {"{", 1},
      {"{\"a\" 1}", 2},
      {"{\"a\":1,}", 3},
      {"{1:2}", 1},
      {"[1,]", 2},
      {"[1 2]", 2},
      {"[tru]", 1},
      {"[\"abc", 1},
      {"[01]", 2},
      {"[1.]", 1},
      {"[1e]", 1},
      {"[-]", 1},
      {"[.5]", 1},
      {"[\"\\x\"]", 1},
      {"[\"\\u12G4\"]", 1},
      {"[\"\\ud83d\"]", 1},
      {"[1e400]", 1},
      {"{\"a\": // note\n 1}", 2},
      {"[\"tab\there\"]", 1},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.json);
    TestSupport::JsonInput input(c.json);
    for (std::size_t i = 0; i < c.goodTokens; ++i) {
      ASSERT_TRUE(input.Step());
    }
    const char* typeBefore = input.Handler().type;
    std::string textBefore = input.Handler().text;
    EXPECT_FALSE(input.Step());
    EXPECT_TRUE(input.Reader().HasParseError());
    // Both sides are const char pointers, so this compares addresses, not characters.
    EXPECT_EQ(input.Handler().type, typeBefore);
    EXPECT_EQ(input.Handler().text, textBefore);
    // The error sticks.
    EXPECT_FALSE(input.Step());
  }
}

TEST(JsonReader, AfterTheRootClosesFurtherStepsSucceedWithoutEvents) {
  TestSupport::JsonInput input("{\"a\": [1]}\n\n  ");
  // The six tokens are StartObject, Key, StartArray, Uint, EndArray and EndObject. The last sets
  // the text to 1, the root's member count, which the extra steps below must not change.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(input.Step());
  }
  EXPECT_TRUE(input.Handler().IsType("EndObject"));
  EXPECT_TRUE(input.File().IsComplete());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(input.Step());
    EXPECT_TRUE(input.Handler().IsType("EndObject"));
    EXPECT_EQ(input.Handler().text, "1");
  }
  EXPECT_FALSE(input.Reader().HasParseError());
}

// The reader looks past the whitespace while it closes the root, so the second {} fails the step
// that would have given EndObject, not a later one.
TEST(JsonReader, TextAfterTheRootFailsTheClosingStep) {
  TestSupport::JsonInput input("{} {}");
  ASSERT_TRUE(input.Step());
  EXPECT_FALSE(input.Step());
  EXPECT_EQ(input.Reader().GetParseErrorCode(), rapidjson::kParseErrorDocumentRootNotSingular);
  EXPECT_FALSE(input.Step());
}

TEST(JsonReader, InitResetsForANewInput) {
  JsonReader reader;
  JsonTokenHandler handler;
  rapidjson::StringStream bad("[,");
  reader.IterativeParseInit();
  ASSERT_TRUE(reader.IterativeParseNext(bad, handler));
  ASSERT_FALSE(reader.IterativeParseNext(bad, handler));
  rapidjson::StringStream good("[7]");
  // Without this second call the error of the first input would stick and the steps below would
  // fail.
  reader.IterativeParseInit();
  EXPECT_FALSE(reader.HasParseError());
  ASSERT_TRUE(reader.IterativeParseNext(good, handler));
  ASSERT_TRUE(reader.IterativeParseNext(good, handler));
  EXPECT_EQ(handler.text, "7");
}

// Records what JsonTokenHandler holds after each event of RapidJSON's own push parser.
struct RecordingHandler : JsonTokenHandler {
  Tokens tokens;
  // Runs after the base method has set both fields, so the pair is what a caller of the pull
  // reader would see at that point.
  void Record() { tokens.emplace_back(type, text); }
  bool Null() { JsonTokenHandler::Null(); Record(); return true; }
  bool Bool(bool b) { JsonTokenHandler::Bool(b); Record(); return true; }
  bool Int(int i) { JsonTokenHandler::Int(i); Record(); return true; }
  bool Uint(unsigned u) { JsonTokenHandler::Uint(u); Record(); return true; }
  bool Int64(std::int64_t i) { JsonTokenHandler::Int64(i); Record(); return true; }
  bool Uint64(std::uint64_t u) { JsonTokenHandler::Uint64(u); Record(); return true; }
  bool Double(double d) { JsonTokenHandler::Double(d); Record(); return true; }
  bool String(const char* s, SizeType n, bool c) { JsonTokenHandler::String(s, n, c); Record(); return true; }
  bool Key(const char* s, SizeType n, bool c) { JsonTokenHandler::Key(s, n, c); Record(); return true; }
  bool StartObject() { JsonTokenHandler::StartObject(); Record(); return true; }
  bool EndObject(SizeType n) { JsonTokenHandler::EndObject(n); Record(); return true; }
  bool StartArray() { JsonTokenHandler::StartArray(); Record(); return true; }
  bool EndArray(SizeType n) { JsonTokenHandler::EndArray(n); Record(); return true; }
};

TEST(JsonReader, AgreesWithRapidJsonOnWellFormedDocuments) {
  // The ids cross the 32-bit limit on the way: i = 4 gives 3950617284, still a Uint, and i = 5
  // gives 4938271605, a Uint64. For i = 3 the y value is written as -3.125e1, that is -31.25.
  std::string big = "{\"Game Objects\": [";
  for (int i = 0; i < 200; ++i) {
    big += (i ? "," : "") + std::string("{\"Name\": \"Obj") + std::to_string(i) +
           "\", \"Position\": [{\"x\": " + std::to_string(i * 0.37) + ", \"y\": -" + std::to_string(i) +
           ".125e1}], \"Id\": " + std::to_string(i * 987654321ull) + ", \"On\": " + (i % 2 ? "true" : "null") + "}";
  }
  big += "]}";
  const std::string documents[] = {
      R"({"a":{"b":1}})",
      R"({"Type": "Scene", "Name": "Level1.json", "Build Index": 1, "Game Objects": []})",
      R"({"s": "esc \" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u20ac \ud834\udd1e"})",
      R"([[[[]]], {"": ""}, -0, 123456789012, -123456789012, 1.5e300, 3.14159265358979])",
      big,
  };
  for (const std::string& doc : documents) {
    SCOPED_TRACE(doc.substr(0, 60));
    RecordingHandler pushed;
    rapidjson::Reader rapid;
    rapidjson::StringStream stream(doc.c_str());
    // Full precision is needed for a fair comparison, because RapidJSON's default number parsing
    // may be off in the last digits.
    ASSERT_FALSE(rapid.Parse<rapidjson::kParseFullPrecisionFlag>(stream, pushed).IsError());
    EXPECT_EQ(PullTokens(doc), pushed.tokens);
  }
}

}  // namespace
