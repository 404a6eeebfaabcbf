#include "conversions/text.h"

#include "conversions/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Upper-cases ASCII and full-width Latin letters, which is all the switch
// words need.
char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c >= u'ａ' && c <= u'ｚ') return static_cast<char16_t>(c - u'ａ' + u'Ａ');
  return c;
}

std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

bool TextToBool(const std::u16string& s) {
  std::u16string u;
  u.reserve(s.size());
  for (char16_t c : s) u += UpperCase(c);
  static const char16_t* const kTrue[] = {u"T",  u"TR", u"TRU", u"TRUE", u"1",
                                           u"１", u"○",  u"ON",  u"真",   u"正"};
  for (const char16_t* t : kTrue)
    if (u == t) return true;
  return false;
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(const std::u16string& s) { return ReadInt(std::u16string_view(s)); }

std::u16string IntToText(int32_t i) {
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, i).ptr;
  return Widen(std::string_view(buf, static_cast<size_t>(end - buf)));
}

std::optional<double> ParseFloat(const std::u16string& s) {
  return TryReadReal(std::u16string_view(s));
}

double TextToFloat(const std::u16string& s) { return ReadReal(std::u16string_view(s)); }

namespace {

// The few characters of one number, built without touching the heap.
class NumberText {
 public:
  void Add(char c) { text_[size_++] = c; }
  void Add(std::string_view s) {
    for (char c : s) Add(c);
  }
  void Repeat(size_t n, char c) {
    while (n-- > 0) Add(c);
  }
  std::u16string Text() const { return {text_, text_ + size_}; }
  std::string_view Ascii() const { return {text_, size_}; }

 private:
  char text_[48];
  size_t size_ = 0;
};

// The significant digits of a positive number and its decimal exponent:
// d1.d2d3... x 10^exp10.
struct Significand {
  char digits[48];
  size_t count = 0;
  int exp10 = 0;
};

// std::to_chars in scientific form with `precision` digits after the first,
// correctly rounded.
Significand Scientific(double ax, int precision) {
  char buf[64];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, precision);
  const std::string_view sci(buf, static_cast<size_t>(end.ptr - buf));
  const size_t ePos = sci.find('e');
  Significand s;
  for (size_t i = 0; i < ePos; ++i)
    if (sci[i] != '.') s.digits[s.count++] = sci[i];
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(),
                  s.exp10);
  return s;
}

// Whether `ax` lies exactly halfway between two 15-digit numbers, that is
// whether its exact value is D x 10^k with D of 16 digits, the last one a 5.
// With ax = m * 2^q and m odd: for q <= 0, ax = m * 5^-q / 10^-q, and the odd
// m * 5^-q has no trailing zeros, so it is D itself. For q > 0 the odd D
// takes no factor 2, so k = q and D = m / 5^q, which needs 5^q to divide m:
// even integers of 17 digits such as 12345678901234450 (m / 5 = D, q = 1).
bool IsTieAt15(double ax) {
  constexpr uint64_t kLow = 1'000'000'000'000'000;  // 10^15
  constexpr uint64_t kHigh = kLow * 10;
  const auto bits = std::bit_cast<uint64_t>(ax);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    q = biased - 1075;
  }
  if (m == 0) return false;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  q += zeros;
  // m < 2^53 < 5^23: for q > 22 no power 5^q divides m, and for q < -22
  // m * 5^-q has more than 16 digits.
  if (q > 22 || q < -22) return false;
  unsigned __int128 n = m;
  if (q > 0) {
    uint64_t power = 1;
    for (int k = 0; k < q; ++k) power *= 5;
    if (m % power != 0) return false;
    n = m / power;
  } else {
    for (int k = 0; k < -q; ++k) n *= 5;
  }
  return n >= kLow && n < kHigh && n % 10 == 5;
}

// 15 significant digits, the last one rounded half up (away from zero), as
// the host's own numbers are; std::to_chars alone would round a tie to even.
Significand RoundTo15(double ax) {
  if (!IsTieAt15(ax)) return Scientific(ax, 14);
  Significand s = Scientific(ax, 15);
  s.count = 15;
  size_t i = 15;
  while (i > 0 && s.digits[i - 1] == '9') s.digits[--i] = '0';
  if (i > 0) {
    ++s.digits[i - 1];
  } else {  // 999...9 rounds up to 1000...0
    s.digits[0] = '1';
    ++s.exp10;
  }
  return s;
}

}  // namespace

bool FitsFloatText(double x) {
  if (!std::isfinite(x)) return false;
  const double ax = std::fabs(x);
  if (ax < 1e308) return true;
  // Only the last few Doubles round up past the largest one, to
  // 1.79769313486232E308.
  const Significand s = RoundTo15(ax);
  return s.exp10 < 308 || std::string_view(s.digits, 15) <= "179769313486231";
}

namespace {

// The text of a finite, non-zero x.
NumberText FormatFloat(double x) {
  const bool negative = x < 0;
  const Significand rounded = RoundTo15(std::fabs(x));
  size_t count = rounded.count;
  while (count > 1 && rounded.digits[count - 1] == '0') --count;
  const std::string_view digits(rounded.digits, count);
  const int exp10 = rounded.exp10;

  const int e = exp10 + 1;  // the value is 0.d1d2... x 10^e
  NumberText out;
  if (negative) out.Add('-');
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out.Add("0.");
      out.Repeat(static_cast<size_t>(-e), '0');
      out.Add(digits);
    } else if (digits.size() <= static_cast<size_t>(e)) {
      out.Add(digits);
      out.Repeat(static_cast<size_t>(e) - digits.size(), '0');
    } else {
      out.Add(digits.substr(0, static_cast<size_t>(e)));
      out.Add('.');
      out.Add(digits.substr(static_cast<size_t>(e)));
    }
  } else {
    out.Add(digits[0]);
    if (digits.size() > 1) {
      out.Add('.');
      out.Add(digits.substr(1));
    }
    out.Add('E');
    char expBuf[8];
    const auto expEnd = std::to_chars(expBuf, expBuf + sizeof expBuf, e - 1).ptr;
    out.Add(std::string_view(expBuf, static_cast<size_t>(expEnd - expBuf)));
  }
  return out;
}

}  // namespace

std::u16string FloatToText(double x) {
  if (std::isnan(x)) return u"NAN";
  if (std::isinf(x)) return x < 0 ? u"-INF" : u"INF";
  if (x == 0.0) return u"0";
  return FormatFloat(x).Text();
}

void AppendFloatTextInFull(std::string& out, double x) {
  if (!std::isfinite(x) || x == 0.0) {
    for (char16_t c : FloatToText(x)) out += static_cast<char>(c);
    return;
  }
  out += FormatFloat(x).Ascii();
}

int TextLen(const std::u16string& s) { return static_cast<int>(s.size()); }

std::u16string TextChar(const std::u16string& s, int i) {
  return s.substr(static_cast<size_t>(i), 1);
}

int TextPos(const std::u16string& sub, const std::u16string& s) {
  if (sub.empty()) return -1;
  const size_t p = s.find(sub);
  return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

std::u16string TextTail(const std::u16string& s, int i) {
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= s.size()) return {};
  return s.substr(static_cast<size_t>(i));
}

std::u16string TextMid(const std::u16string& s, int i, int n) {
  if (i < 0) i = 0;
  if (n <= 0 || static_cast<size_t>(i) >= s.size()) return {};
  return s.substr(static_cast<size_t>(i), static_cast<size_t>(n));
}

std::u16string RemoveSpaces(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c != u' ' && c != u'\u3000' && c >= u' ') out += c;
  return out;
}

bool IsHalfWidth(const std::u16string& s) {
  return (s >= u" " && s <= u"~") || (s >= u"\uFF61" && s <= u"\uFF9F");
}

int SurrogateKind(const std::u16string& s) {
  const char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) { return r + g * 256 + b * 65536; }

std::u16string HalfWidthNumber(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= u'０' && c <= u'９') {
      c = static_cast<char16_t>(c - u'０' + u'0');
    } else if (c == u'．') {
      c = u'.';
    } else if (c == u'＋') {
      c = u'+';
    } else if (c == u'－' || c == u'−' || c == u'ー') {
      // The long-vowel mark sits where a Japanese keyboard has the minus,
      // and the code page's full-width minus reads back as either of the
      // other two.
      c = u'-';
    }
  }
  return s;
}
