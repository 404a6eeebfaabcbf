// The exact decimal text that FloatToText must give, built the slow and plain
// way: shared by the property tests and the number fuzzer, which check the
// program's own conversion against it.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The reference: the C library's exact decimal digits of x (a double has at
// most 767 significant digits), rounded half up to 15 by hand and written by
// the rules of the general format.
inline std::string ReferenceText(double x) {
  static char sci[1024];
  std::snprintf(sci, sizeof sci, "%.780E", std::fabs(x));
  const std::string s = sci;
  const size_t ePos = s.find('E');
  int exponent = std::atoi(s.c_str() + ePos + 1);  // |x| = d.ddd × 10^exponent
  std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const int e = exponent + 1;  // |x| = 0.dddd × 10^e
  std::string t = x < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e <= 0) return t + "0." + std::string(-e, '0') + digits;
    if (digits.size() <= static_cast<size_t>(e)) return t + digits + std::string(e - digits.size(), '0');
    return t + digits.substr(0, e) + "." + digits.substr(e);
  }
  t += digits.substr(0, 1);
  if (digits.size() > 1) t += "." + digits.substr(1);
  return t + "E" + std::to_string(exponent);
}
