// In code page 932 the Windows build reads a request by the tool's own CP932
// table and leaves to the system only the bytes the table does not define.
// That is sound only if the table reads every character it defines exactly as
// the system's strict conversion does, and steps over the same bytes: every
// single byte and every byte pair.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "conversions/cp932.h"

namespace {

// The system's strict reading of `bytes` as one character, or nothing.
std::optional<char16_t> SystemCharacter(const std::string& bytes) {
  wchar_t units[4];
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), units, 4);
  if (n != 1) return std::nullopt;
  return static_cast<char16_t>(units[0]);
}

bool Defined(const std::string& bytes) {
  return Cp932FirstUndefined(bytes) == std::string::npos;
}

TEST(Cp932TableOnWindows, ReadsEveryCharacterItDefinesAsTheSystem) {
  int singles = 0, pairs = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (Defined(one)) {
      ASSERT_FALSE(IsDBCSLeadByteEx(932, static_cast<BYTE>(b))) << "byte " << b;
      ASSERT_EQ(SystemCharacter(one), Cp932ToUtf16(one)[0]) << "byte " << b;
      ++singles;
      continue;
    }
    for (int t = 0; t < 256; ++t) {
      const std::string pair{static_cast<char>(b), static_cast<char>(t)};
      if (Cp932CharLength(pair, 0) != 2) {
        // Not a character: the line that holds it is left to the system.
        ASSERT_EQ(Cp932FirstUndefined(pair), 0u) << "bytes " << b << " " << t;
        continue;
      }
      ASSERT_TRUE(Defined(pair)) << "bytes " << b << " " << t;
      ASSERT_EQ(SystemCharacter(pair), Cp932ToUtf16(pair)[0]) << "bytes " << b << " " << t;
      ++pairs;
    }
  }
  // ASCII, the half-width katakana and CP932's 7,000-odd double-byte characters.
  EXPECT_EQ(singles, 128 + 63);
  EXPECT_GT(pairs, 7000);
}

// The bytes the table does not define are found wherever they stand, so that
// the lines holding them go to the system.
TEST(Cp932TableOnWindows, FindsEveryByteItDoesNotDefine) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t at;
  };
  const Case cases[] = {
      {"pure ASCII, longer than a word", "abcdefghijklmnopq", std::string::npos},
      {"kanji and kana", "\x89\x7E \xB1\xB2 \x82\xA0", std::string::npos},
      {"second byte an ASCII letter", "abcdefgh\x82\x6C" "ABCDEFGH", std::string::npos},
      {"0x80 after a word of ASCII", "abcdefgh\x80", 8},
      {"0xA0", "a\xA0", 1},
      {"0xFD to 0xFF", "\x89\x7E\xFD\xFE\xFF", 2},
      {"lone lead byte at the end", "abcdefghij\x82", 10},
      {"lead byte before a line end", "a\x82\r\n", 1},
      {"lead byte before a space", "\x81 A", 0},
      {"unassigned pair", "ab\x85\x40", 2},
      {"lead byte as the second byte of a pair", "\x81\x81\x82", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp932FirstUndefined(c.bytes), c.at) << c.what;
}

}  // namespace
#endif
