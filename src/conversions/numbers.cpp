#include "conversions/numbers.h"

#include "conversions/text.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <optional>
#include <string>

namespace {

template <class Unit>
bool IsDigit(Unit c) {
  return c >= '0' && c <= '9';
}

template <class Unit>
int HexValue(Unit c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <class Unit>
size_t SkipSpaces(std::basic_string_view<Unit> s, size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

template <class Unit>
int32_t Int(std::basic_string_view<Unit> s) {
  size_t i = SkipSpaces(s, 0);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) return 0;

  // The magnitude must fit a signed 32-bit integer once the sign is applied.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    const int digit = base == 16 ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
    if (digit < 0) return 0;
    value = value * base + digit;
    if (value > limit) return 0;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Whether `s` from `start` is a number: an optional sign, digits with an optional full stop and further digits,
// an optional exponent, and nothing after it.
template <class Unit>
bool IsNumber(std::basic_string_view<Unit> s, size_t start) {
  size_t i = start;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// from_chars rounds correctly and knows no locale; it takes no '+'.
std::optional<double> Convert(const char* first, const char* last) {
  if (first != last && *first == '+') ++first;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // A value beyond the range of a Double is no number for the tool: no
  // infinity may enter the program.
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

#if defined(__SSE2__) && defined(__x86_64__)
// A field that starts so near the beginning of a page that the 16 bytes
// ending with it could reach into the page before, which need not be mapped:
// read from a copy whose 16 bytes all lie in one buffer.
bool number_bytes::ReadShortDecimalCopied(std::string_view s, double& value) {
  alignas(32) char copy[32] = {};
  std::memcpy(copy + 32 - s.size(), s.data(), s.size());  // s.size() <= 17
  return ReadShortDecimalVector(std::string_view(copy + 32 - s.size(), s.size()), value);
}
#endif

int32_t ReadInt(std::string_view s) { return Int(s); }
int32_t ReadInt(std::u16string_view s) { return Int(s); }

std::optional<double> ReadRealInFull(std::string_view s) {
  const size_t start = SkipSpaces(s, 0);
  if (!IsNumber(s, start)) return std::nullopt;
  return Convert(s.data() + start, s.data() + s.size());
}

double ReadReal(std::u16string_view s) { return TryReadReal(s).value_or(0.0); }

// UTF-16 units as the ASCII bytes they are once they spell a number.
std::optional<double> TryReadReal(std::u16string_view s) {
  const size_t start = SkipSpaces(s, 0);
  if (!IsNumber(s, start)) return std::nullopt;
  char small[64];
  std::string large;
  char* ascii = small;
  const size_t n = s.size() - start;
  if (n > sizeof small) {
    large.resize(n);
    ascii = large.data();
  }
  for (size_t k = 0; k < n; ++k) ascii[k] = static_cast<char>(s[start + k]);
  if (double value; ReadShortDecimal(std::string_view(ascii, n), value)) return value;
  return Convert(ascii, ascii + n);
}

namespace {

constexpr double kExactPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4};

// x written as m / 10^k for the smallest k up to 4 with |m| < 10^15, when the
// double nearest to that decimal is x itself (m and 10^k are exact and one
// division rounds correctly). x is then within half an ulp of the decimal,
// far less than half a unit of its 15th digit, so FloatToText, which rounds
// x to 15 significant digits, writes exactly that decimal; and its exponent
// lies between -3 and 15, where FloatToText writes positional notation.
bool AppendShortDecimal(std::string& out, double x) {
  for (int k = 0; k <= 4; ++k) {
    const double scaled = x * kExactPow10[k];
    if (!(std::fabs(scaled) < 1e15)) return false;
    const auto m = static_cast<int64_t>(scaled);
    if (static_cast<double>(m) != scaled) continue;
    if (static_cast<double>(m) / kExactPow10[k] != x) continue;
    uint64_t magnitude = m < 0 ? static_cast<uint64_t>(-m) : static_cast<uint64_t>(m);
    int decimals = k;
    while (decimals > 0 && magnitude % 10 == 0) magnitude /= 10, --decimals;
    // Digits from the right: the decimals, the point, the whole part.
    char buf[32];
    char* p = buf + sizeof buf;
    for (int d = 0; d < decimals; ++d, magnitude /= 10) *--p = static_cast<char>('0' + magnitude % 10);
    if (decimals > 0) *--p = '.';
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (m < 0) *--p = '-';  // -0 has no sign, as FloatToText writes it
    out.append(p, buf + sizeof buf);
    return true;
  }
  return false;
}

}  // namespace

void AppendFloatText(std::string& out, double x) {
  if (AppendShortDecimal(out, x)) return;
  AppendFloatTextInFull(out, x);
}

void AppendIntText(std::string& out, int32_t i) {
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, i).ptr;
  out.append(buf, end);
}
