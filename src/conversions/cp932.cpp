#include "conversions/cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "conversions/codepage.h"

namespace {

#include "conversions/cp932_table.inc"

constexpr uint16_t kLeadMark = 0xFFFF;
constexpr uint16_t kBad = 0xFFFD;

// The row of kCp932Pairs for each byte, -1 for a byte that leads no pair.
constexpr std::array<int8_t, 256> kLeadRow = [] {
  std::array<int8_t, 256> row{};
  row.fill(-1);
  for (size_t k = 0; k < std::size(kCp932Leads); ++k) row[kCp932Leads[k]] = static_cast<int8_t>(k);
  return row;
}();

// The character at `i` and its length in bytes. A lead byte whose pair reads
// as nothing is one bad byte, and the byte after it is read on its own.
struct Decoded {
  char16_t c;
  size_t length;
};

Decoded DecodeAt(std::string_view bytes, size_t i) {
  const auto b = static_cast<uint8_t>(bytes[i]);
  const uint16_t single = kCp932Single[b];
  if (single != kLeadMark) return {static_cast<char16_t>(single), 1};
  if (i + 1 < bytes.size()) {
    const uint16_t pair = kCp932Pairs[kLeadRow[b]][static_cast<uint8_t>(bytes[i + 1])];
    if (pair != 0) return {static_cast<char16_t>(pair), 2};
  }
  return {kBad, 1};
}

// The bytes of every character from U+0080 that CP932 writes, 0 for "?".
const std::array<uint16_t, 0x10000>& EncodeTable() {
  static const auto table = [] {
    auto t = std::make_unique<std::array<uint16_t, 0x10000>>();
    t->fill(0);
    for (const auto& e : kCp932Encoded) (*t)[e[0]] = e[1];
    return t;
  }();
  return *table;
}

}  // namespace

size_t Cp932CharLength(std::string_view bytes, size_t i) { return DecodeAt(bytes, i).length; }

size_t Cp932FirstUndefined(std::string_view bytes) {
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t i = 0;
  while (i < size) {
    // Most of a request is ASCII, which is all defined: eight bytes at a time.
    if (i + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<uint8_t>(data[i]) < 0x80) {
      ++i;
      continue;
    }
    const Decoded d = DecodeAt(bytes, i);
    if (d.c == kBad) return i;
    i += d.length;
  }
  return std::string_view::npos;
}

std::u16string Cp932ToUtf16(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  size_t n = 0;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {  // ASCII is the same in CP932
      text[n++] = b;
      ++i;
      continue;
    }
    const Decoded d = DecodeAt(bytes, i);
    text[n++] = d.c;
    i += d.length;
  }
  text.resize(n);
  return text;
}

std::string Utf16ToCp932(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::array<uint16_t, 0x10000>* table = nullptr;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (IsSurrogatePairAt(text, i)) {  // CP932 has nothing beyond U+FFFF
      out += '?';
      ++i;
      continue;
    }
    if (!table) table = &EncodeTable();
    const uint16_t bytes = (*table)[c];
    if (bytes == 0) {
      out += '?';
    } else if (bytes < 0x100) {
      out += static_cast<char>(bytes);
    } else {
      out += static_cast<char>(bytes >> 8);
      out += static_cast<char>(bytes & 0xFF);
    }
  }
  return out;
}
