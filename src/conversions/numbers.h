// The number rules of TextToInt and TextToFloat on code units in place: the
// reader parses its fields where they lie in the request, as bytes (any
// byte from 0x80 belongs to no number) or as UTF-16 units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

int32_t ReadInt(std::string_view s);
int32_t ReadInt(std::u16string_view s);
double ReadReal(std::u16string_view s);

// Most numbers of a drawing are short decimals: a sign, at most 15 digits
// and a full stop. Their digits make an integer m below 2^53 and the point
// stands k <= 15 places from the end, so m and 10^k are exact doubles and one
// division gives the correctly rounded value, the one from_chars gives.
// Read in one pass over the bytes, inline where the reader parses its
// fields; false for any other text, which ReadReal then reads in full.
inline bool ReadShortDecimal(std::string_view s, double& value) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = s.data();
  const char* const end = p + s.size();
  if (p == end) return false;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const size_t length = static_cast<size_t>(end - p);
  if (length == 0 || length > 16) return false;
  uint64_t m = 0;
  const char* point = nullptr;
  for (const char* q = p; q < end; ++q) {
    const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
    if (digit <= 9) {
      m = m * 10 + digit;
    } else if (*q == '.' && point == nullptr) {
      point = q;
    } else {
      return false;
    }
  }
  const size_t decimals = point == nullptr ? 0 : static_cast<size_t>(end - point - 1);
  const size_t digits = length - (point != nullptr);
  if (digits == 0 || digits > 15) return false;
  value = static_cast<double>(m) / kPow10[decimals];
  if (negative) value = -value;
  return true;
}

double ReadReal(std::string_view s);
// The real that `s` spells, or nothing where ReadReal reads 0 for want of a
// number.
std::optional<double> TryReadReal(std::u16string_view s);

// FloatToText(x) and IntToText(i), appended to `out` as the ASCII bytes they
// are. Numbers of a drawing mostly have few decimals; those are written by a
// shortcut that gives exactly FloatToText's text.
void AppendFloatText(std::string& out, double x);
void AppendIntText(std::string& out, int32_t i);
