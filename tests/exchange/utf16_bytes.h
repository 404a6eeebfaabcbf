// Request bytes in UTF-16, as the host may write them.
#pragma once

#include <string>
#include <string_view>

// Each unit of `text` in two bytes, the low one first unless `bigEndian`.
inline std::string Utf16Units(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// A UTF-16 file of `text`: the byte-order mark, then the units.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  return std::string(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Units(text, bigEndian);
}
