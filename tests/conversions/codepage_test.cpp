// The byte encodings of the tool's files: UTF-8 and the ANSI code page, which
// is CP932 in both builds of these tests (the Windows one runs with a
// Japanese system locale).
#include <gtest/gtest.h>

#include <string>

#include "conversions/codepage.h"

#ifdef _WIN32
#include <windows.h>

#include "conversions/win32/codepage_win32.h"
#endif

namespace {

using namespace std::string_literals;

// Runs of U+FFFD count as one: how many a bad sequence makes is the decoder's
// choice, that the good characters around it survive is not.
std::u16string CollapseReplacements(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\uFFFD' || out.empty() || out.back() != u'\uFFFD') out += c;
  return out;
}

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::u16string text;  // a U+FFFD here stands for one or more
};

TEST(Utf8ToUtf16, DecodesValidTextAndReplacesBadBytesOnly) {
  const DecodeCase cases[] = {
      {"ASCII", "hp3ln 1 2", u"hp3ln 1 2"},
      {"two to four bytes", "\xC3\xA9\xE5\x86\x86\xF0\x9F\x98\x80", u"é円\U0001F600"},
      {"largest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"NUL kept", "a\0b"s, u"a\0b"s},
      {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
      {"invalid byte", "a\xFF" "b", u"a\uFFFDb"},
      {"truncated before ASCII", "a\xE5\x86" "b", u"a\uFFFDb"},
      {"truncated before a character", "\xE5\x86\xE5\x86\x86", u"\uFFFD円"},
      {"truncated at the end", "ab\xF0\x9F\x98", u"ab\uFFFD"},
      {"lead byte before a line end", "a\xE5\r\nb", u"a\uFFFD\r\nb"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD"},
      {"overlong three bytes", "\xE0\x80\x80" "x", u"\uFFFDx"},
      {"encoded surrogate", "\xED\xA0\x80" "x", u"\uFFFDx"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80" "x", u"\uFFFDx"},
      {"five-byte form", "\xF8\x88\x80\x80\x80" "x", u"\uFFFDx"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseReplacements(Utf8ToUtf16(c.bytes)), c.text) << c.what;
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a円\U0001F600"), "a\xE5\x86\x86\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D" u"b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(u"a\xDE00" u"b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

struct AnsiCase {
  const char* what;
  std::u16string text;
  std::string bytes;
};

// Characters that CP932 holds, with their bytes.
const AnsiCase kCp932[] = {
    {"ASCII", u"hp 1.5 -2", "hp 1.5 -2"},
    {"backslash and tilde keep their bytes", u"\\~", "\\~"},
    {"円", u"円", "\x89\x7E"},
    {"hiragana", u"あ", "\x82\xA0"},
    {"half-width katakana", u"ｱﾟ", "\xB1\xDF"},
    {"katakana with a 5C trail byte", u"ソ表", "\x83\x5C\x95\x5C"},
    {"circled one", u"①", "\x87\x40"},
    {"IBM extension", u"ⅰ纊", "\xFA\x40\xFA\x5C"},
    {"full-width tilde", u"～", "\x81\x60"},
    {"parallel", u"∥", "\x81\x61"},
    {"full-width hyphen-minus", u"－", "\x81\x7C"},
    {"horizontal bar", u"―", "\x81\x5C"},
    {"title", u"Tavik - 円ソリッドの作図", "Tavik - \x89\x7E\x83\x5C\x83\x8A\x83\x62\x83\x68\x82\xCC\x8D\xEC\x90\x7D"},
};

TEST(AnsiCodePage, WritesAndReadsCp932) {
  for (const auto& c : kCp932) {
    EXPECT_EQ(Utf16ToAnsi(c.text), c.bytes) << c.what;
    EXPECT_EQ(AnsiToUtf16(c.bytes), c.text) << c.what;
  }
}

TEST(AnsiCodePage, WritesAQuestionMarkForACharacterItCannotHold) {
  const AnsiCase cases[] = {
      {"accented letter", u"caf\u00E9", "caf?"},
      {"one mark for a pair", u"a\U0001F600b", "a?b"},
      {"two pairs", u"\U0001F600\U0001F601", "??"},
      {"lone high surrogate", u"a\xD83D" u"b", "a?b"},
      {"lone low surrogate", u"a\xDE00" u"b", "a?b"},
      {"lone high surrogate at the end", u"a\xD83D", "a?"},
      {"Hangul between kanji", u"円\uD55C円", "\x89\x7E?\x89\x7E"},
      // Look-alikes that CP932 does not hold: writing the look-alike would
      // read back as another character.
      {"yen sign", u"\u00A5", "?"},
      {"overline", u"\u203E", "?"},
      {"minus sign", u"\u2212", "?"},
      {"wave dash", u"\u301C", "?"},
      {"double vertical line", u"\u2016", "?"},
      {"em dash", u"\u2014", "?"},
      {"cent and pound", u"\u00A2\u00A3", "??"},
      {"not sign", u"\u00AC", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToAnsi(c.text), c.bytes) << c.what;
}

TEST(AnsiCodePage, ReplacesBadBytesAndKeepsTheRest) {
  const DecodeCase cases[] = {
      {"lone lead byte at the end", "A\x82", u"A\uFFFD"},
      {"lead byte before a space", "\x81 A", u"\uFFFD A"},
      {"lead byte before a line feed", "a\x82\nb", u"a\uFFFD\nb"},
      {"lead byte before CR LF", "a\x82\r\nb", u"a\uFFFD\r\nb"},
      {"unassigned pair", "\x85\x40" "B", u"\uFFFD@B"},
      {"good text around", "\x89\x7E\x82\x0A\x89\x7E", u"円\uFFFD\n円"},
      {"on the second of many lines", "a\r\n\x89\x7E\x82\r\n\x82\xA0", u"a\r\n円\uFFFD\r\nあ"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseReplacements(AnsiToUtf16(c.bytes)), c.text) << c.what;
}

TEST(AnsiCodePage, EveryCharacterIsWrittenSoThatItReadsBackOrAsAQuestionMark) {
  std::u16string all;
  std::string expected;
  int held = 0;
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u16string one(1, static_cast<char16_t>(c));
    const std::string bytes = Utf16ToAnsi(one);
    if (bytes != "?") {
      ASSERT_EQ(AnsiToUtf16(bytes), one) << "U+" << std::hex << static_cast<int>(c);
      ++held;
    }
    all += one;
    expected += bytes;
  }
  // The whole text at once comes out as its characters one by one.
  EXPECT_EQ(Utf16ToAnsi(all), expected);
  // Nearly all of CP932's 7,000-odd characters (a few have two byte forms).
  EXPECT_GT(held, 7000);
}

TEST(AnsiCodePage, EmptyTexts) {
  EXPECT_EQ(Utf16ToAnsi(u""), "");
  EXPECT_EQ(AnsiToUtf16(""), u"");
}

#ifdef _WIN32
TEST(AnsiCodePage, TheSystemCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }

// A system may use UTF-8 as its ANSI code page, where the system refuses the
// no-best-fit flags of the other code pages.
TEST(CodePage, Utf8AsTheAnsiCodePage) {
  EXPECT_EQ(Utf16ToCodePage(CP_UTF8, u"se 円\U0001F600"), "se \xE5\x86\x86\xF0\x9F\x98\x80");
  EXPECT_EQ(CodePageToUtf16(CP_UTF8, "se \xE5\x86\x86\xF0\x9F\x98\x80"), u"se 円\U0001F600");
  EXPECT_EQ(CollapseReplacements(CodePageToUtf16(CP_UTF8, "a\xE5\nb")), u"a\uFFFD\nb");
}

TEST(CodePage, WesternCodePage) {
  EXPECT_EQ(Utf16ToCodePage(1252, u"café €円\U0001F600"), "caf\xE9 \x80??");
  EXPECT_EQ(CodePageToUtf16(1252, "caf\xE9 \x80"), u"café €");
}
#endif

}  // namespace
