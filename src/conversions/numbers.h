// The number rules of TextToInt and TextToFloat on code units in place: the
// reader parses its fields where they lie in the request, as bytes (any
// byte from 0x80 belongs to no number) or as UTF-16 units.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

int32_t ReadInt(std::string_view s);
int32_t ReadInt(std::u16string_view s);
double ReadReal(std::u16string_view s);

namespace number_bytes {

constexpr uint64_t kEach(uint8_t byte) { return 0x0101010101010101ull * byte; }

// The high bit of each byte of `x` that is not a digit value 0 to 9.
constexpr uint64_t NotDigitValues(uint64_t x) {
  return (((x & kEach(0x7F)) + kEach(0x7F - 9)) | x) & kEach(0x80);
}
// The high bit of each byte of `x` that is zero.
constexpr uint64_t ZeroBytes(uint64_t x) {
  return ~(((x & kEach(0x7F)) + kEach(0x7F)) | x) & kEach(0x80);
}
// The number that eight digit values spell, the first in the lowest byte.
constexpr uint64_t EightDigits(uint64_t values) {
  values = values * 10 + (values >> 8);
  constexpr uint64_t kPairs = 0x000000FF000000FFull;
  return (((values & kPairs) * (100 + (1000000ull << 32))) +
          (((values >> 16) & kPairs) * (1 + (10000ull << 32)))) >> 32;
}

}  // namespace number_bytes

// Most numbers of a drawing are short decimals: a sign, at most 15 digits
// and a full stop. Their digits make an integer m below 2^53 and the point
// stands k <= 15 places from the end, so m and 10^k are exact doubles and one
// division gives the correctly rounded value, the one from_chars gives.
// Read inline where the reader parses its fields: up to eight bytes at once
// without a test per byte (most numbers of a drawing are no longer), longer
// ones in one pass; false for any other text, which ReadReal then reads in
// full.
inline bool ReadShortDecimal(std::string_view s, double& value) {
  using namespace number_bytes;
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = s.data();
  size_t length = s.size();
  if (length == 0) return false;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p, --length;
  if (length == 0 || length > 16) return false;
  uint64_t m = 0;
  size_t digits = length, decimals = 0;
  if (length <= 8) {
    // The bytes as one word, zero after the end, the first in the lowest.
    uint64_t bytes;
    if (length == 8) {
      std::memcpy(&bytes, p, 8);
    } else if (length >= 4) {
      uint32_t first, last;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + length - 4, 4);
      bytes = first | uint64_t{last} << (8 * (length - 4));
    } else {
      bytes = uint64_t{static_cast<unsigned char>(p[0])} |
              uint64_t{static_cast<unsigned char>(p[length / 2])} << (8 * (length / 2)) |
              uint64_t{static_cast<unsigned char>(p[length - 1])} << (8 * (length - 1));
    }
    const uint64_t inside = length == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
    uint64_t values = (bytes ^ kEach('0')) & inside;
    // Of the bytes that are not digits, only a single full stop may be one.
    const uint64_t other = NotDigitValues(values) & inside;
    const uint64_t point = ZeroBytes(values ^ kEach('.' ^ '0')) & other;
    if (other != point || (point & (point - 1)) != 0) return false;
    if (point != 0) {
      const unsigned at = static_cast<unsigned>(std::countr_zero(point)) / 8;
      const uint64_t below = (uint64_t{1} << (8 * at)) - 1;
      values = (values & below) | (at < 7 ? (values >> (8 * (at + 1))) << (8 * at) : 0);
      --digits;
      decimals = length - 1 - at;
      if (digits == 0) return false;
    }
    m = EightDigits(values << (8 * (8 - digits)));
  } else {
    const char* point = nullptr;
    for (const char* q = p; q < p + length; ++q) {
      const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
      if (digit <= 9) {
        m = m * 10 + digit;
      } else if (*q == '.' && point == nullptr) {
        point = q;
      } else {
        return false;
      }
    }
    if (point != nullptr) {
      --digits;
      decimals = static_cast<size_t>(p + length - point - 1);
    }
    if (digits > 15) return false;
  }
  value = static_cast<double>(static_cast<int64_t>(m)) / kPow10[decimals];  // m < 2^53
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
