/*
 * Parses JSON as a resumable state machine: a call of IterativeParseNext consumes at most one
 * token and raises its handler event, while state_ and stack_ carry the position in the grammar to
 * the next call. ParseValue picks a parser by first character; finished values meet again in
 * ValueDone, which chooses the next state from the stack. Errors are recorded by Fail, after which
 * the reader stays in the Error state. The stream must show '\0' at its end, since no other end
 * mark is tested. Strings, keys and numbers share scratch_, so text handed to the handler holds
 * only until the next of them.
 */
#pragma once
// Template bodies of JsonReader; included from JsonReader.h only.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace VorrelEngine {

// Skips the four whitespace characters of JSON. '\0' is not among them, so the loop also stops at
// the end of the input.
template <typename InputStream>
void JsonReader::SkipWhitespace(InputStream& is) {
  for (;;) {
    char c = is.Peek();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      return;
    }
    is.Take();
  }
}

// Returns false so that callers can write "return Fail(...)". The offset is the current stream
// position: for a bad character that is the character itself, for an event refused by the handler
// it is just past the consumed token. Once the state is Error, IterativeParseNext returns false
// without calling Fail again, so the first error is kept.
template <typename InputStream>
bool JsonReader::Fail(rapidjson::ParseErrorCode code, InputStream& is) {
  error_ = code;
  errorOffset_ = is.Tell();
  state_ = State::Error;
  stack_.clear();
  return false;
}

// Example: for [1,2] four calls raise StartArray, Uint(1), Uint(2) and EndArray(2), and leave the
// states ArrayInitial, AfterValue, AfterValue and Finished. The comma is consumed by the call that
// reads the 2.
template <typename InputStream, typename Handler>
bool JsonReader::IterativeParseNext(InputStream& is, Handler& handler) {
  for (;;) {
    SkipWhitespace(is);
    const char c = is.Peek();
    switch (state_) {
      case State::Error:
        return false;
      // A further call after the root is complete raises no event and still returns true, so a
      // caller must watch the state, not the result, to end its loop.
      case State::Finished:
        if (c != '\0') {
          return Fail(rapidjson::kParseErrorDocumentRootNotSingular, is);
        }
        return true;
      case State::Start:
        if (c == '\0') {
          return Fail(rapidjson::kParseErrorDocumentEmpty, is);
        }
        return ParseValue(is, handler);
      // Only here, directly after '[', may ']' close the array. After a comma the state is
      // ArrayValue, where ']' goes to ParseValue and fails as an invalid value, so [1,] is
      // rejected.
      case State::ArrayInitial:
        if (c == ']') {
          is.Take();
          return CloseContainer(is, handler);
        }
        return ParseValue(is, handler);
      case State::ArrayValue:
        return ParseValue(is, handler);
      case State::ObjectInitial:
        if (c == '}') {
          is.Take();
          return CloseContainer(is, handler);
        }
        if (c != '"') {
          return Fail(rapidjson::kParseErrorObjectMissName, is);
        }
        return ParseString(is, handler, true);
      // Reached after a comma, so a name is required and '}' is not accepted: {"a":1,} fails here.
      case State::ObjectKey:
        if (c != '"') {
          return Fail(rapidjson::kParseErrorObjectMissName, is);
        }
        return ParseString(is, handler, true);
      // The colon has no event of its own, so it is read in one step with the value. ParseValue
      // expects the stream on the value's first character, hence the second whitespace skip.
      case State::AfterKey:
        if (c != ':') {
          return Fail(rapidjson::kParseErrorObjectMissColon, is);
        }
        is.Take();
        SkipWhitespace(is);
        return ParseValue(is, handler);
      case State::AfterValue: {
        // ValueDone enters AfterValue only with a container open, so back() is valid here.
        const bool inObject = stack_.back().isObject;
        if (c == ',') {
          is.Take();
          state_ = inObject ? State::ObjectKey : State::ArrayValue;
          continue;  // a separator raises no event: read the token after it
        }
        if (c == (inObject ? '}' : ']')) {
          is.Take();
          return CloseContainer(is, handler);
        }
        return Fail(inObject ? rapidjson::kParseErrorObjectMissCommaOrCurlyBracket
                             : rapidjson::kParseErrorArrayMissCommaOrSquareBracket,
                    is);
      }
    }
  }
}

// Must run after the value's event and, for a container, after its frame is popped, because the
// stack alone decides what may follow. For the input "1 2" the handler receives Uint(1), yet the
// same step returns false.
template <typename InputStream>
bool JsonReader::ValueDone(InputStream& is) {
  if (!stack_.empty()) {
    state_ = State::AfterValue;
    return true;
  }
  state_ = State::Finished;
  // Text after the root value is an error of the step that closed the root.
  SkipWhitespace(is);
  if (is.Peek() != '\0') {
    return Fail(rapidjson::kParseErrorDocumentRootNotSingular, is);
  }
  return true;
}

// The frame is copied and popped before the event, so that ValueDone sees the enclosing container,
// or an empty stack when the root has just closed.
template <typename InputStream, typename Handler>
bool JsonReader::CloseContainer(InputStream& is, Handler& handler) {
  const Frame frame = stack_.back();
  stack_.pop_back();
  const bool ok = frame.isObject ? handler.EndObject(frame.count) : handler.EndArray(frame.count);
  if (!ok) {
    return Fail(rapidjson::kParseErrorTermination, is);
  }
  return ValueDone(is);
}

template <typename InputStream, typename Handler>
bool JsonReader::ParseValue(InputStream& is, Handler& handler) {
  // The count belongs to the parent, so it is raised before a nested container pushes its own
  // frame and becomes back(). Counting a value that then proves invalid does no harm, since Fail
  // clears the stack.
  if (!stack_.empty()) {
    ++stack_.back().count;  // members of an object count once, by their value
  }
  const char c = is.Peek();
  switch (c) {
    case '{':
      is.Take();
      // The frame and state are in place before the handler is called; if it refuses the event,
      // Fail replaces the state and drops the frame.
      stack_.push_back(Frame{true, 0});
      state_ = State::ObjectInitial;
      return handler.StartObject() ? true : Fail(rapidjson::kParseErrorTermination, is);
    case '[':
      is.Take();
      stack_.push_back(Frame{false, 0});
      state_ = State::ArrayInitial;
      return handler.StartArray() ? true : Fail(rapidjson::kParseErrorTermination, is);
    case '"':
      return ParseString(is, handler, false);
    case 'n':
    case 't':
    case 'f':
      return ParseLiteral(is, handler);
    default:
      if (c == '-' || (c >= '0' && c <= '9')) {
        return ParseNumber(is, handler);
      }
      return Fail(rapidjson::kParseErrorValueInvalid, is);
  }
}

// The first character fixes the expected word, and each match is consumed, so a mismatch reports
// the first wrong character: "nulx" fails at offset 3. What follows the word is left to the next
// step, so [truefalse] raises Bool(true) and then fails for a missing comma.
template <typename InputStream, typename Handler>
bool JsonReader::ParseLiteral(InputStream& is, Handler& handler) {
  const char first = is.Peek();
  const char* word = first == 'n' ? "null" : (first == 't' ? "true" : "false");
  for (const char* p = word; *p != '\0'; ++p) {
    if (is.Peek() != *p) {
      return Fail(rapidjson::kParseErrorValueInvalid, is);
    }
    is.Take();
  }
  bool ok = first == 'n' ? handler.Null() : handler.Bool(first == 't');
  if (!ok) {
    return Fail(rapidjson::kParseErrorTermination, is);
  }
  return ValueDone(is);
}

// Reads exactly four digits, most significant first: for 00e9 the value runs 0, 0, 14, 233. On a
// bad digit the error is already recorded, so callers just return false; a second Fail would
// replace the code.
template <typename InputStream>
bool JsonReader::ParseHex4(InputStream& is, unsigned& codepoint) {
  codepoint = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = is.Peek();
    codepoint <<= 4;
    if (c >= '0' && c <= '9') {
      codepoint += static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      codepoint += static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      codepoint += static_cast<unsigned>(c - 'a' + 10);
    } else {
      return Fail(rapidjson::kParseErrorStringUnicodeEscapeInvalidHex, is);
    }
    is.Take();
  }
  return true;
}

template <typename InputStream, typename Handler>
bool JsonReader::ParseString(InputStream& is, Handler& handler, bool isKey) {
  is.Take();  // the opening quote
  scratch_.clear();
  for (;;) {
    const char c = is.Peek();
    if (c == '"') {
      is.Take();
      break;
    }
    // A raw '\0' is the end of the input, so it is tested before the control characters to report
    // the missing quote instead.
    if (c == '\0') {
      return Fail(rapidjson::kParseErrorStringMissQuotationMark, is);
    }
    // The cast matters where char is signed: bytes of 0x80 and above in UTF-8 text would be
    // negative there and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      return Fail(rapidjson::kParseErrorStringInvalidEncoding, is);
    }
    if (c != '\\') {
      scratch_.push_back(is.Take());
      continue;
    }
    // The letter after the backslash is only peeked at, so an unknown escape reports its own
    // offset. The Take after the switch consumes it for the one-letter escapes; 'u' takes its own
    // characters and skips that Take.
    is.Take();
    const char e = is.Peek();
    switch (e) {
      case '"':
      case '\\':
      case '/':
        scratch_.push_back(e);
        break;
      case 'b':
        scratch_.push_back('\b');
        break;
      case 'f':
        scratch_.push_back('\f');
        break;
      case 'n':
        scratch_.push_back('\n');
        break;
      case 'r':
        scratch_.push_back('\r');
        break;
      case 't':
        scratch_.push_back('\t');
        break;
      case 'u': {
        is.Take();
        unsigned codepoint = 0;
        if (!ParseHex4(is, codepoint)) {
          return false;
        }
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
          // A high surrogate must be followed by an escaped low one.
          if (is.Peek() != '\\') {
            return Fail(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, is);
          }
          is.Take();
          if (is.Peek() != 'u') {
            return Fail(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, is);
          }
          is.Take();
          unsigned low = 0;
          if (!ParseHex4(is, low)) {
            return false;
          }
          if (low < 0xDC00 || low > 0xDFFF) {
            return Fail(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, is);
          }
          codepoint = (((codepoint - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
        }
        AppendUtf8(codepoint);
        continue;  // ParseHex4 has taken the digits
      }
      default:
        return Fail(rapidjson::kParseErrorStringEscapeInvalid, is);
    }
    is.Take();
  }
  const auto length = static_cast<rapidjson::SizeType>(scratch_.size());
  // A key is only half a member, so it bypasses ValueDone, which would make the next step look for
  // a comma or brace instead of the colon.
  if (isKey) {
    if (!handler.Key(scratch_.data(), length, true)) {
      return Fail(rapidjson::kParseErrorTermination, is);
    }
    state_ = State::AfterKey;
    return true;
  }
  if (!handler.String(scratch_.data(), length, true)) {
    return Fail(rapidjson::kParseErrorTermination, is);
  }
  return ValueDone(is);
}

// Checks the number's grammar while copying it to scratch_ and computing its value alongside, then
// picks the event by form, sign and size. So 5 raises Uint, -5 Int, 5000000000 Uint64, -5000000000
// Int64, and 5.0, 5e0 or an integer too large for 64 bits Double.
template <typename InputStream, typename Handler>
bool JsonReader::ParseNumber(InputStream& is, Handler& handler) {
  scratch_.clear();
  const bool minus = is.Peek() == '-';
  if (minus) {
    scratch_.push_back(is.Take());
  }
  const char first = is.Peek();
  if (first < '0' || first > '9') {
    return Fail(rapidjson::kParseErrorValueInvalid, is);
  }
  // Digits of the integer part and of the fraction, as one integer and a power of ten.
  std::uint64_t significand = 0;
  bool overflow = false;
  int exponent10 = 0;
  auto addDigit = [&](char c) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tests before multiplying, so nothing wraps. For digit 5 the bound is 1844674407370955161,
    // which admits 18446744073709551615; for digit 6 it is one lower, so ...616 sets overflow. The
    // flag then stays set and further digits are ignored.
    if (overflow || significand > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      overflow = true;
    } else {
      significand = significand * 10 + digit;
    }
  };
  // The integer part; a leading zero ends it.
  if (first == '0') {
    // For 012 the number ends as 0, and the 1 is then refused as text that may not follow a value.
    scratch_.push_back(is.Take());
  } else {
    while (is.Peek() >= '0' && is.Peek() <= '9') {
      addDigit(is.Peek());
      scratch_.push_back(is.Take());
    }
  }
  const bool integerOverflow = overflow;
  const std::uint64_t magnitude = significand;
  bool isDouble = false;
  if (is.Peek() == '.') {
    isDouble = true;
    scratch_.push_back(is.Take());
    if (is.Peek() < '0' || is.Peek() > '9') {
      return Fail(rapidjson::kParseErrorNumberMissFraction, is);
    }
    // Fraction digits extend the same integer and lower the power: 12.5 becomes 125 with
    // exponent10 -1. After an overflow the pair no longer equals the number, so the value is then
    // taken from scratch_.
    while (is.Peek() >= '0' && is.Peek() <= '9') {
      addDigit(is.Peek());
      --exponent10;
      scratch_.push_back(is.Take());
    }
  }
  if (is.Peek() == 'e' || is.Peek() == 'E') {
    isDouble = true;
    scratch_.push_back(is.Take());
    bool negativeExponent = false;
    if (is.Peek() == '+' || is.Peek() == '-') {
      negativeExponent = is.Peek() == '-';
      scratch_.push_back(is.Take());
    }
    if (is.Peek() < '0' || is.Peek() > '9') {
      return Fail(rapidjson::kParseErrorNumberMissExponent, is);
    }
    int written = 0;
    while (is.Peek() >= '0' && is.Peek() <= '9') {
      // Stops the exponent at six digits, at most 999999, so it cannot overflow int. The digits
      // still go to scratch_, where strtod reads the full exponent.
      if (written < 100000) {
        written = written * 10 + (is.Peek() - '0');
      }
      scratch_.push_back(is.Take());
    }
    exponent10 += negativeExponent ? -written : written;
  }

  bool ok = true;
  // These are 2^31 and 2^63, the magnitudes of the lowest int and int64 values. They apply to
  // negative numbers, whose range reaches one further than the positive one.
  constexpr std::uint64_t int32Limit = 2147483648ull;
  constexpr std::uint64_t int64Limit = 9223372036854775808ull;
  if (!isDouble && !integerOverflow && minus && magnitude <= int32Limit) {
    // Negated in 64 bits, since 2147483648 does not fit an int before the minus is applied.
    ok = handler.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
  } else if (!isDouble && !integerOverflow && !minus && magnitude <= 4294967295ull) {
    ok = handler.Uint(static_cast<unsigned>(magnitude));
  } else if (!isDouble && !integerOverflow && minus && magnitude <= int64Limit) {
    // 2^63 has no positive int64 form to negate, so its negative is given directly.
    ok = handler.Int64(magnitude == int64Limit ? std::numeric_limits<std::int64_t>::min()
                                               : -static_cast<std::int64_t>(magnitude));
  } else if (!isDouble && !integerOverflow && !minus) {
    ok = handler.Uint64(magnitude);
  } else {
    double value;
    if (!overflow && significand < (1ull << 53) && exponent10 >= -22 && exponent10 <= 22) {
      // Both operands are exact doubles, so one multiplication or division rounds correctly.
      static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
      // For -12.5 this is 125, divided by 10 and then negated.
      value = static_cast<double>(significand);
      value = exponent10 < 0 ? value / powers[-exponent10] : value * powers[exponent10];
      value = minus ? -value : value;
    } else {
      // strtod does not reset errno, so an older ERANGE could be mistaken for its own. ERANGE can
      // also mean underflow; the test for infinity lets such tiny or zero results through.
      errno = 0;
      value = std::strtod(scratch_.c_str(), nullptr);
      if (errno == ERANGE && std::isinf(value)) {
        return Fail(rapidjson::kParseErrorNumberTooBig, is);
      }
    }
    ok = handler.Double(value);
  }
  if (!ok) {
    return Fail(rapidjson::kParseErrorTermination, is);
  }
  return ValueDone(is);
}

}  // namespace VorrelEngine
