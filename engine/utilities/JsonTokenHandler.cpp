/*
 * Reduces each parse event to two fields: type, which points to a string literal, and text, which
 * holds the content in printable form. Every event overwrites both, so a caller must use or copy
 * them before the next one. Integers and container counts become decimal text, while Null and
 * container starts leave it empty. Doubles go through FormatFixedFast, with snprintf in
 * FormatDouble for values that it declines.
 */
#include "utilities/JsonTokenHandler.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VorrelEngine {

// Before the first token type is null and matches no name; the null tests keep strcmp from
// receiving a null pointer.
bool JsonTokenHandler::IsType(const char* name) const {
  return type != nullptr && name != nullptr && std::strcmp(type, name) == 0;
}

// Testing the type as well keeps a string value with the same text from passing as a key.
bool JsonTokenHandler::IsKey(const char* key) const { return IsType("Key") && text == key; }

bool JsonTokenHandler::Null() {
  type = "Null";
  text.clear();
  return true;
}

bool JsonTokenHandler::Bool(bool value) {
  type = "Bool";
  text = value ? "true" : "false";
  return true;
}

bool JsonTokenHandler::Int(int value) {
  type = "Int";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Uint(unsigned value) {
  type = "Uint";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Int64(std::int64_t value) {
  type = "Int64";
  text = std::to_string(value);
  return true;
}

bool JsonTokenHandler::Uint64(std::uint64_t value) {
  type = "Uint64";
  text = std::to_string(value);
  return true;
}

namespace {

// printf "%f" of a double: the exact binary value rounded to six decimals, ties to even.
// Exact in 128-bit integers for magnitudes below 2^64 / 10^6; the rest goes through printf.
bool FormatFixedFast(double value, std::string& out) {
  // The bound times 10^6 is 1.8e19, just under 2^64 (about 1.8447e19), so units fits in 64 bits.
  if (!std::isfinite(value) || std::fabs(value) >= 1.8e13) {
    return false;
  }
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // value = fraction * 2^exponent
  // 53-bit integer mantissa m with |value| = m * 2^(exponent - 53).
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // |value| * 10^6 = m * 10^6 / 2^shift
  // The mantissa is below 2^53 and a million below 2^20, so the product stays under 2^73.
  unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
  std::uint64_t units;
  if (shift <= 0) {
    units = static_cast<std::uint64_t>(scaled << -shift);
  } else if (shift >= 127) {
    units = 0;  // far below half a millionth
  } else {
    const unsigned __int128 one = 1;
    const unsigned __int128 remainder = scaled & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    units = static_cast<std::uint64_t>(scaled >> shift);
    // 0.0078125 scales to 7812.5, a tie with even units, and stays 7812; 0.0234375 scales to
    // 23437.5 and goes up to 23438.
    if (remainder > half || (remainder == half && (units & 1u) != 0)) {
      ++units;
    }
  }
  // Filled from the end backwards. The fixed six rounds keep leading zeros, so 7812 units print as
  // 0.007812.
  char digits[40];
  char* end = digits + sizeof digits;
  char* p = end;
  std::uint64_t whole = units / 1000000u;
  std::uint64_t decimals = units % 1000000u;
  for (int i = 0; i < 6; ++i) {
    *--p = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  // signbit, unlike a comparison with zero, also sees the minus of -0.0, which printf prints too.
  if (std::signbit(value)) {
    *--p = '-';
  }
  out.assign(p, static_cast<std::size_t>(end - p));
  return true;
}

}  // namespace

std::string JsonTokenHandler::FormatDouble(double value) {
  std::string text;
  if (FormatFixedFast(value, text)) {
    return text;
  }
  // "%f" never uses an exponent, so the largest doubles print about 310 characters.
  int length = std::snprintf(nullptr, 0, "%f", value);
  if (length < 0) {
    return text;
  }
  // The first snprintf only measured. The extra character is room for the terminator it writes,
  // which the last resize cuts off.
  text.resize(static_cast<std::size_t>(length) + 1);
  std::snprintf(&text[0], text.size(), "%f", value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool JsonTokenHandler::Double(double value) {
  type = "Double";
  if (!FormatFixedFast(value, text)) {
    text = FormatDouble(value);
  }
  return true;
}

// Integers are labelled "Double" here too, and the text keeps the number's spelling from the
// input.
bool JsonTokenHandler::RawNumber(const char* str, SizeType length, bool) {
  type = "Double";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::String(const char* str, SizeType length, bool) {
  type = "String";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::StartObject() {
  type = "StartObject";
  text.clear();
  return true;
}

bool JsonTokenHandler::Key(const char* str, SizeType length, bool) {
  type = "Key";
  text.assign(str, length);
  return true;
}

bool JsonTokenHandler::EndObject(SizeType memberCount) {
  type = "EndObject";
  text = std::to_string(memberCount);
  return true;
}

bool JsonTokenHandler::StartArray() {
  type = "StartArray";
  text.clear();
  return true;
}

bool JsonTokenHandler::EndArray(SizeType elementCount) {
  type = "EndArray";
  text = std::to_string(elementCount);
  return true;
}

}  // namespace VorrelEngine
