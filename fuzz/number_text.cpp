// The number conversions against references of their own:
// - TextToInt and TextToFloat on arbitrary texts (the bytes as UTF-16 code
//   units and, widened, as single bytes), checked against a plain reading of
//   their grammar and, for reals, against the C library's correctly rounded
//   strtod;
// - FloatToText on arbitrary Doubles, checked against the exact decimal
//   value (the C library prints every digit of a Double) rounded half up to
//   15 digits by hand, and read back with TextToFloat.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conversions/float_reference.h"
#include "conversions/text.h"
#include "fuzz_support.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Leading spaces, a sign, "$", "x", "X", "0x" or "0X" for hexadecimal, then
// digits to the end, within the signed 32-bit range; 0 otherwise.
int64_t ReferenceInt(const std::u16string& s) {
  size_t i = s.find_first_not_of(u' ');
  if (i == std::u16string::npos) return 0;
  int64_t sign = 1;
  if (s[i] == u'+' || s[i] == u'-') sign = s[i++] == u'-' ? -1 : 1;
  int base = 10;
  if (s.compare(i, 2, u"0x") == 0 || s.compare(i, 2, u"0X") == 0) {
    base = 16, i += 2;
  } else if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    base = 16, i += 1;
  }
  if (i >= s.size()) return 0;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    const int d = base == 16 ? HexDigit(s[i]) : (IsDigit(s[i]) ? s[i] - u'0' : -1);
    if (d < 0) return 0;
    value = value * base + d;
    if (value > (int64_t{1} << 31)) return 0;
  }
  value *= sign;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return value;
}

// Whether `s` is a decimal number of the tool's grammar; its ASCII form
// without a leading "+" in `ascii`.
bool DecimalText(const std::u16string& s, std::string& ascii) {
  size_t i = s.find_first_not_of(u' ');
  if (i == std::u16string::npos) return false;
  const size_t start = i;
  if (s[i] == u'+' || s[i] == u'-') ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  ascii.clear();
  for (size_t k = start; k < s.size(); ++k)
    if (!(k == start && s[k] == u'+')) ascii += static_cast<char>(s[k]);
  return true;
}

void CheckTextToNumbers(const std::u16string& s) {
  fuzz::Check(TextToInt(s) == ReferenceInt(s), "TextToInt agrees with its grammar");
  std::string ascii;
  const double value = TextToFloat(s);
  double expected = 0.0;
  if (DecimalText(s, ascii)) {
    expected = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(expected)) expected = 0.0;
  }
  fuzz::Check(std::memcmp(&value, &expected, sizeof value) == 0 || (value == 0 && expected == 0),
              "TextToFloat agrees with strtod");
}

void CheckFloatToText(double x) {
  const std::u16string text = FloatToText(x);
  if (!std::isfinite(x)) {
    fuzz::Check(!FitsFloatText(x), "a non-finite value does not fit");
    return;
  }
  const std::string reference = ReferenceText(x);
  fuzz::Check(text == std::u16string(reference.begin(), reference.end()),
              "FloatToText agrees with the exact digits");
  const bool beyond = std::isinf(std::strtod(reference.c_str(), nullptr));
  fuzz::Check(FitsFloatText(x) == !beyond, "FitsFloatText says whether the text reads back");
  const double back = TextToFloat(text);
  if (beyond) {
    fuzz::Check(back == 0.0, "a text beyond the range reads as 0");
    return;
  }
  fuzz::Check(FloatToText(back) == text, "the text reads back to the same text");
  CheckTextToNumbers(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string wide(size / 2, u'\0');
  std::memcpy(wide.data(), data, wide.size() * 2);
  CheckTextToNumbers(wide);
  CheckTextToNumbers(std::u16string(data, data + size));
  // The exact reference prints some 800 digits: two Doubles per input keep
  // the target fast without losing any bit pattern.
  for (size_t i = 0; i + 8 <= size && i < 16; i += 8) {
    double x;
    std::memcpy(&x, data + i, sizeof x);
    CheckFloatToText(x);
  }
  return 0;
}
