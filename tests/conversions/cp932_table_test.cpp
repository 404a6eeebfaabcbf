// The native build reads and writes CP932 by its own tables; they must say
// exactly what the C library's CP932 says, for every byte, every byte pair
// and every character, since requests and answers were always read and
// written that way.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>

#include "conversions/codepage.h"

namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  std::optional<std::string> operator()(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[64];
    char* src = const_cast<char*>(in.data());
    char* dst = out;
    size_t left = in.size(), room = sizeof out;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1)) return std::nullopt;
    return std::string(out, static_cast<size_t>(dst - out));
  }

 private:
  iconv_t cd_;
};

std::u16string FromLE(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                  static_cast<uint8_t>(bytes[i + 1]) << 8);
  return text;
}

std::string ToLE(char16_t c) { return {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)}; }

TEST(Cp932Table, ReadsEveryByteAndPairAsTheCLibrary) {
  Iconv decode("UTF-16LE", "CP932");
  if (!decode.ok()) GTEST_SKIP() << "the C library has no CP932 here";
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (const auto u = decode(one)) {
      ASSERT_EQ(AnsiToUtf16(one), FromLE(*u)) << "byte " << b;
      continue;
    }
    ASSERT_EQ(AnsiToUtf16(one), u"\uFFFD") << "byte " << b;
    for (int t = 0; t < 256; ++t) {
      const std::string pair{static_cast<char>(b), static_cast<char>(t)};
      const auto u = decode(pair);
      const std::u16string expected = u ? FromLE(*u) : u"\uFFFD" + AnsiToUtf16(pair.substr(1));
      ASSERT_EQ(AnsiToUtf16(pair), expected) << "bytes " << b << " " << t;
      ASSERT_EQ(AnsiCharLength(pair, 0), u ? 2u : 1u);
      // No byte that separates fields or ends a line is ever a second byte.
      if (t < 0x40) {
        ASSERT_FALSE(u) << "bytes " << b << " " << t;
      }
    }
  }
}

TEST(Cp932Table, WritesEveryCharacterAsTheCLibraryWhereItReadsBack) {
  Iconv encode("CP932", "UTF-16LE"), decode("UTF-16LE", "CP932");
  if (!encode.ok() || !decode.ok()) GTEST_SKIP() << "the C library has no CP932 here";
  for (int c = 0; c < 0x10000; ++c) {
    const auto ch = static_cast<char16_t>(c);
    const auto bytes = encode(ToLE(ch));
    std::string expected = "?";
    if (c < 0x80) {
      expected = std::string(1, static_cast<char>(c));
    } else if (bytes && decode(*bytes) == ToLE(ch)) {
      expected = *bytes;
    }
    ASSERT_EQ(Utf16ToAnsi(std::u16string(1, ch)), expected) << "U+" << std::hex << c;
  }
}

}  // namespace
#endif
