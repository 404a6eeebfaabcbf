// The number rules of TextToInt and TextToFloat on code units in place: the
// reader parses its fields where they lie in the request, as bytes (any
// byte from 0x80 belongs to no number) or as UTF-16 units.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

int32_t ReadInt(std::string_view s);
int32_t ReadInt(std::u16string_view s);

// Most numbers of a drawing are short decimals: a sign, at most 15 digits
// and a full stop. Their digits make an integer m below 2^53 and the point
// stands k <= 15 places from the end, so m and 10^k are exact doubles and one
// division gives the correctly rounded value, the one from_chars gives.
// ReadShortDecimal takes exactly these texts (true) and nothing else; ReadReal
// leaves every other text to from_chars. Inline, as the reader parses most
// of its fields here.
namespace number_bytes {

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
  if ((reinterpret_cast<uintptr_t>(end - 1) & 4095) < 15) return ReadShortDecimalCopied(s, value);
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

// Whether this processor has the shortcut (every x86-64 processor has);
// without it, every number is read by from_chars.
#if defined(__SSE2__) && defined(__x86_64__)
inline constexpr bool kShortDecimalShortcut = true;
inline bool ReadShortDecimal(std::string_view s, double& value) {
  return number_bytes::ReadShortDecimalVector(s, value);
}
#else
inline constexpr bool kShortDecimalShortcut = false;
inline bool ReadShortDecimal(std::string_view, double&) { return false; }
#endif

// Every other number, spaces before it allowed, by from_chars.
std::optional<double> ReadRealInFull(std::string_view s);

// TextToFloat's rule on code units: the number, or 0 where the text is none
// or lies beyond the range of a double.
inline double ReadReal(std::string_view s) {
  if (double value; ReadShortDecimal(s, value)) return value;
  return ReadRealInFull(s).value_or(0.0);
}
double ReadReal(std::u16string_view s);
// The same, but nothing where ReadReal reads 0 for want of a number.
std::optional<double> TryReadReal(std::u16string_view s);

// FloatToText(x) and IntToText(i), appended to `out` as the ASCII bytes they
// are. Numbers of a drawing mostly have few decimals; those are written by a
// shortcut that gives exactly FloatToText's text.
void AppendFloatText(std::string& out, double x);
void AppendIntText(std::string& out, int32_t i);
