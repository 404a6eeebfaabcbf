/*
 * Converts text between UTF-8 and UTF-16, and joins raw byte pairs into UTF-16 units. Both UTF
 * directions copy each ASCII run as a block and take every other character through a single code
 * point. Malformed input never stops a conversion: U+FFFD stands in for it and reading goes on.
 * Utf16BytesToText does not check surrogates, so a lone one stays in the text until Utf16ToUtf8
 * replaces it.
 */
#include "conversions/codepage.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    // U+1F600 leaves 0xF600 here, whose upper bits 0x3D and lower ten bits 0x200 give the pair
    // D83D DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; a malformed one yields U+FFFD and skips
// one byte, so the rest of the text survives.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  size_t len = 0;
  char32_t c = 0, min = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // This must come before the loop, which reads up to len - 1 bytes further on. A text ending in
  // E3 81 yields two U+FFFD, one for each byte.
  if (i + len > s.size()) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // min refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80. F4 90 80 80 gives
  // 0x110000, beyond the last code point.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return c;
}

}  // namespace

std::u16string Utf16BytesToText(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // Little-endian bytes 42 30 become the unit 0x3042.
    const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
    text[i] = static_cast<char16_t>(hi << 8 | lo);
  }
  return text;
}

// The unit at `i` is read without a bounds check, so `i` must lie inside the text. A high
// surrogate in last place is no pair.
bool IsSurrogatePairAt(std::u16string_view text, size_t i) {
  return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
         text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
}

namespace {

// A run of ASCII, most of any text here, goes over unit for unit.
size_t AsciiRunEnd(std::string_view bytes, size_t i) {
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

size_t AsciiRunEnd(std::u16string_view text, size_t i) {
  while (i < text.size() && text[i] < 0x80) ++i;
  return i;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  // Enough for any input: no sequence gives more units than it has bytes.
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t end = AsciiRunEnd(bytes, i);
    out.append(bytes.begin() + static_cast<std::ptrdiff_t>(i),
               bytes.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
    // DecodeUtf8 moves `i` on by at least one byte, so the loop needs no step of its own.
    if (i < bytes.size()) AppendUtf16(out, DecodeUtf8(bytes, i));
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // A single unit takes at most three bytes, and a surrogate pair takes four for its two units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t end = AsciiRunEnd(text, i);
    out.append(text.begin() + static_cast<std::ptrdiff_t>(i),
               text.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
    // The ASCII run may have reached the end, where there is no unit left to read.
    if (i == text.size()) break;
    char32_t c = text[i];
    if (IsSurrogatePairAt(text, i)) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step below passes the low
      // surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // a lone surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}
