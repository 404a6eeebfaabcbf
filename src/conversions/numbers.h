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

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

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
// ReadShortDecimal takes exactly these texts and gives false for any other,
// which ReadReal then reads in full.

namespace number_bytes {

// The form for any processor: up to eight bytes at once as one word, longer
// ones in one pass.
inline bool ReadShortDecimalWords(std::string_view s, double& value) {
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

#if defined(__SSE2__) && defined(__x86_64__)
// The 16 bytes that end at `end`. The caller makes sure that they lie in the
// page of end[-1], so the load cannot fault; the bytes before the field may
// belong to another object (a heap block's guard zone, say), which is why
// the address sanitizer must not check this load: the bytes outside the
// field are masked off and never decide anything.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address")))
#endif
inline __m128i SixteenBytesEndingAt(const char* end) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<uintptr_t>(end) - 16));
}

// Lane masks by unaligned loads: 16 zero bytes and then 16 set ones, or the
// other way round.
alignas(64) inline constexpr unsigned char kZerosThenOnes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
alignas(64) inline constexpr unsigned char kOnesThenZeros[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
// The lanes from 16 - n on, n in 0..16.
inline __m128i LastLanes(size_t n) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kZerosThenOnes + n));
}
// The first n lanes, n in 0..16.
inline __m128i FirstLanes(size_t n) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOnesThenZeros + 16 - n));
}

// The short decimals of a drawing come in every length from 1 to 17 bytes,
// with and without a sign: a reader that branched on the length, the sign or
// the full stop's place would mispredict on most numbers. This one reads the
// field right-aligned in one 16-byte register (the last byte of the field in
// the last lane), finds its digits and its full stop by masks, moves the
// digits before the full stop one lane on (the full stop drops out), and
// sums the lanes by multiply-adds; only a text that is not a short decimal
// takes another way. SSE2 only, which every x86-64 processor has.
bool ReadShortDecimalCopied(std::string_view s, double& value);

// kCopy: a field near the beginning of a page is read from a copy, or left
// to the caller (false).
template <bool kCopy = true>
inline bool ReadShortDecimalVector(std::string_view s, double& value) {
  // By twice the full stop's lane + 1 (0 for none) and the sign: the divisor
  // 10^decimals or its negative, which gives the negative quotient (-0 for
  // "-0") as exactly, rounding to nearest being the same on both sides of 0.
  static constexpr double kDivisor[] = {
      1e0,  -1e0,  1e15, -1e15, 1e14, -1e14, 1e13, -1e13, 1e12, -1e12, 1e11, -1e11,
      1e10, -1e10, 1e9,  -1e9,  1e8,  -1e8,  1e7,  -1e7,  1e6,  -1e6,  1e5,  -1e5,
      1e4,  -1e4,  1e3,  -1e3,  1e2,  -1e2,  1e1,  -1e1,  1e0,  -1e0};
  const size_t total = s.size();
  if (total == 0) return false;
  const char first = s[0];
  const bool negative = first == '-';
  const size_t length = total - static_cast<size_t>(negative || first == '+');
  if (length - 1 > 15) return false;  // no digit, or more bytes than a register holds
  const char* const end = s.data() + total;
  if ((reinterpret_cast<uintptr_t>(end - 1) & 4095) < 15) {
    if constexpr (kCopy) return ReadShortDecimalCopied(s, value);
    return false;
  }
  const __m128i bytes = SixteenBytesEndingAt(end);
  const __m128i inside = LastLanes(length);
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  // The lanes of the field that hold no digit: none, or one full stop.
  const unsigned point = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(digit, inside)));
  const unsigned stops =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
  const size_t digitCount = length - (point != 0);
  if (((point & (point - 1)) != 0) | ((point & ~stops) != 0) | (digitCount - 1 > 14)) return false;
  // The lanes up to the full stop take the lane before them: the full stop
  // drops out, and the lane before the field, zero, moves in.
  // (bit_width(point) without the test for zero that it compiles to)
  const unsigned afterPoint = static_cast<unsigned>(std::bit_width(point << 1 | 1u)) - 1;
  __m128i v = _mm_and_si128(values, inside);
  const __m128i moved = FirstLanes(afterPoint);
  v = _mm_or_si128(_mm_and_si128(moved, _mm_slli_si128(v, 1)), _mm_andnot_si128(moved, v));
  // Lane 0 is the most significant digit: pairs, fours, eights.
  const __m128i pairs = _mm_add_epi16(
      _mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00FF)), _mm_set1_epi16(10)),
      _mm_srli_epi16(v, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i eights = _mm_madd_epi16(
      _mm_packs_epi32(fours, fours),
      _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(eights));
  const uint64_t m = (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
  value = static_cast<double>(static_cast<int64_t>(m)) / kDivisor[2 * afterPoint + negative];
  return true;
}
#endif

}  // namespace number_bytes

// Read inline where the reader parses its fields.
inline bool ReadShortDecimal(std::string_view s, double& value) {
#if defined(__SSE2__) && defined(__x86_64__)
  return number_bytes::ReadShortDecimalVector(s, value);
#else
  return number_bytes::ReadShortDecimalWords(s, value);
#endif
}

double ReadReal(std::string_view s);

// ReadReal for the reader's fields: the common case inline, with no call
// before it that would need registers kept, the rest by ReadReal.
inline double ReadRealInline(std::string_view s) {
  double value;
#if defined(__SSE2__) && defined(__x86_64__)
  if (number_bytes::ReadShortDecimalVector<false>(s, value)) return value;
#else
  if (number_bytes::ReadShortDecimalWords(s, value)) return value;
#endif
  return ReadReal(s);
}
// The real that `s` spells, or nothing where ReadReal reads 0 for want of a
// number.
std::optional<double> TryReadReal(std::u16string_view s);

// FloatToText(x) and IntToText(i), appended to `out` as the ASCII bytes they
// are. Numbers of a drawing mostly have few decimals; those are written by a
// shortcut that gives exactly FloatToText's text.
void AppendFloatText(std::string& out, double x);
void AppendIntText(std::string& out, int32_t i);
