// Reading numbers and switches from texts, and the index-based text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "conversions/codepage.h"
#include "conversions/text.h"

#include <bit>
#include <charconv>
#include <random>
#include <string_view>
#include <vector>

#include "conversions/numbers.h"

namespace {

using namespace std::string_literals;

// One text and the switch value it must read as. A text that is no switch word is expected to read
// as false, so there is no separate outcome for a failure.
struct BoolCase {
  std::u16string text;
  bool expected;
};

TEST(TextToBool, AcceptsTheSwitchWordsInAnyCase) {
  // Any beginning of "true" counts from one letter on, but the empty text must read as false
  // although it is a beginning too. The full-width １ is taken while the full-width ｔ is not, so
  // folding widths before comparing would break the table. Spaces are not trimmed, and the single
  // marks must be the whole text: "11" and "○○" are false.
  const BoolCase cases[] = {
      {u"true", true},   {u"TRUE", true},  {u"True", true}, {u"tru", true},   {u"TR", true},
      {u"t", true},      {u"T", true},     {u"On", true},   {u"on", true},    {u"ON", true},
      {u"1", true},      {u"１", true},    {u"○", true},    {u"真", true},    {u"正", true},
      {u"yes", false},   {u"0", false},    {u"", false},    {u"false", false}, {u"off", false},
      {u"truee", false}, {u" true", false}, {u"true ", false}, {u"2", false},  {u"11", false},
      {u"○○", false},    {u"×", false},    {u"偽", false},  {u"ｔ", false},   {u"Ｔ", false},
  };
  // A UTF-16 text cannot be streamed into a message of plain chars, so PrintToString renders it.
  for (const auto& c : cases) EXPECT_EQ(TextToBool(c.text), c.expected) << testing::PrintToString(c.text);
}

TEST(BoolToText, WritesOneAndZeroThatReadBack) {
  // The literals fix the written form. The read-back checks below would also pass if the writer
  // chose "true" and "false".
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

// Used in both directions: TextToInt goes from the text to the number, IntToText from the number
// to the text. A row for the second must hold the one form that is written, so "+5" or "0012" can
// stand in the first table only.
struct IntCase {
  std::u16string text;
  int32_t expected;
};

// The borders of the 32-bit range. The upper one also serves below as the largest count and start
// for TextMid and TextTail, where adding 1 to it would overflow.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(TextToInt, ReadsDecimalAndHexadecimalIntegersThatFit32Bits) {
  // A refused text reads as 0. Plain spaces may lead, but no tab or ideographic space, and nothing
  // may follow the digits. The sign goes with the magnitude before the range is tested:
  // "$80000000" is 2147483648 and does not fit, "-$80000000" is exactly kMin, and "$FFFFFFFF" is
  // refused instead of wrapping to -1. The row "4294967296" would wrap to 0 anyway, so it is
  // "2147483648" that catches a reader that wraps.
  const IntCase cases[] = {
      // decimal, signs and spaces
      {u"", 0},
      {u"0", 0},
      {u"12", 12},
      {u"+5", 5},
      {u"-5", -5},
      {u"0012", 12},
      {u" 12", 12},
      {u"   -7", -7},
      {u"12 ", 0},
      {u"1 2", 0},
      {u"- 5", 0},
      {u"--5", 0},
      {u"+-5", 0},
      {u"-", 0},
      {u"+", 0},
      {u" ", 0},
      {u"\t5", 0},
      {u"\u30005", 0},
      {u"1.5", 0},
      {u"1e3", 0},
      {u"1,000", 0},
      {u"abc", 0},
      {u"5a", 0},
      {u"１２", 0},
      {u"1２", 0},
      // 32-bit borders
      {u"2147483647", kMax},
      {u"2147483648", 0},
      {u"-2147483648", kMin},
      {u"-2147483649", 0},
      {u"+2147483647", kMax},
      {u"0000000000002147483647", kMax},
      {u"4294967296", 0},
      {u"99999999999999999999999", 0},
      // hexadecimal forms
      {u"$A", 10},
      {u"$a", 10},
      {u"$ff", 255},
      {u"-$10", -16},
      {u"+$10", 16},
      {u" $1F", 31},
      {u"x1F", 31},
      {u"X1f", 31},
      {u"0x1F", 31},
      {u"0X1F", 31},
      {u"-0x10", -16},
      {u"-x10", -16},
      {u"$7FFFFFFF", kMax},
      {u"$80000000", 0},
      {u"-$80000000", kMin},
      {u"-$80000001", 0},
      {u"$FFFFFFFF", 0},
      {u"0x100000000", 0},
      {u"$", 0},
      {u"x", 0},
      {u"0x", 0},
      {u"-$", 0},
      {u"$G", 0},
      {u"$-5", 0},
      {u"$ 5", 0},
      {u"$A ", 0},
      {u"0x1F.0", 0},
      {u"00x1F", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << testing::PrintToString(c.text);
}

TEST(IntToText, WritesPlainDecimalDigitsThatReadBack) {
  // The lowest value has no positive counterpart in 32 bits, so a writer that negates first and
  // then takes digits would overflow on "-2147483648".
  const IntCase cases[] = {
      {u"0", 0},           {u"7", 7},     {u"-7", -7},       {u"1000000", 1000000},
      {u"2147483647", kMax}, {u"-2147483648", kMin}, {u"-10", -10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.expected), c.text);
    EXPECT_EQ(TextToInt(IntToText(c.expected)), c.expected);
  }
}

// The expected value is compared exactly, without a tolerance: the reader must round to the same
// double as the compiler does for the literal.
struct FloatCase {
  std::u16string text;
  double expected;
};

TEST(TextToFloat, ReadsDecimalRealsWithAFullStopAndNothingElse) {
  const double kMaxDouble = std::numeric_limits<double>::max();
  const double kMinNormal = std::numeric_limits<double>::min();
  const double kMinDenormal = std::numeric_limits<double>::denorm_min();
  // At least one digit must stand before or after the full stop, and an "e" needs digits of its
  // own. A value beyond the range reads as 0 and not as infinity: 1.7976931348623157e308 is the
  // largest double, while the same number ending in 9 lies past the halfway point to the next step
  // and is refused. The smallest denormal is kept, and 1e-400 falls to 0.
  const FloatCase cases[] = {
      {u"", 0.0},
      {u"0", 0.0},
      {u"2.5", 2.5},
      {u"1e3", 1000.0},
      {u"1E3", 1000.0},
      {u"1e+3", 1000.0},
      {u"1e-3", 0.001},
      {u"2.5E-1", 0.25},
      {u"-2.5e1", -25.0},
      {u" -0.5", -0.5},
      {u"   +7", 7.0},
      {u".5", 0.5},
      {u"5.", 5.0},
      {u"-.5", -0.5},
      {u"+.5", 0.5},
      {u".5e1", 5.0},
      {u"5.e1", 50.0},
      {u"007.50", 7.5},
      {u"0.1", 0.1},
      {u"6.283185307179586", 6.283185307179586},
      {u"3.14159265358979323846264338327950288", 3.141592653589793},
      {u"1234567.125", 1234567.125},
      // not numbers
      {u".", 0.0},
      {u"-.", 0.0},
      {u"+", 0.0},
      {u"-", 0.0},
      {u" ", 0.0},
      {u"1,5", 0.0},
      {u"1.5 ", 0.0},
      {u"1 .5", 0.0},
      {u"\t1.5", 0.0},
      {u"abc", 0.0},
      {u"1.5.2", 0.0},
      {u"--1", 0.0},
      {u"+-1", 0.0},
      {u"1e", 0.0},
      {u"1e+", 0.0},
      {u"1e-", 0.0},
      {u"e3", 0.0},
      {u".e1", 0.0},
      {u"1e3.5", 0.0},
      {u"1 e3", 0.0},
      {u"1e 3", 0.0},
      {u"0x10", 0.0},
      {u"0x1p3", 0.0},
      {u"$10", 0.0},
      {u"1d3", 0.0},
      {u"１.５", 0.0},
      {u"1．5", 0.0},
      {u"inf", 0.0},
      {u"INF", 0.0},
      {u"-inf", 0.0},
      {u"Infinity", 0.0},
      {u"nan", 0.0},
      {u"NAN", 0.0},
      {u"-NaN", 0.0},
      // the range of a Double
      {u"1.7976931348623157e308", kMaxDouble},
      {u"-1.7976931348623157e308", -kMaxDouble},
      {u"2.2250738585072014e-308", kMinNormal},
      {u"4.9406564584124654e-324", kMinDenormal},
      {u"1e308", 1e308},
      {u"1e309", 0.0},
      {u"-1e309", 0.0},
      {u"1e400", 0.0},
      {u"1.7976931348623159e308", 0.0},
      {u"1"s + std::u16string(400, u'0'), 0.0},
      {u"1e-400", 0.0},
      {u"-1e-400", 0.0},
      {u"1e99999999999999999999", 0.0},
  };
  for (const auto& c : cases) {
    const double value = TextToFloat(c.text);
    // This comparison takes 0.0 and -0.0 as equal, so the row "-1e-400" leaves the sign of its
    // zero open. The tests further down that compare bits do tell the two apart.
    EXPECT_EQ(value, c.expected) << testing::PrintToString(c.text);
    EXPECT_TRUE(std::isfinite(value)) << testing::PrintToString(c.text);
  }
}

// The calls stand inside the table, so they have run before the first comparison is made. The
// label tells which helper a failing row belongs to, since the two texts would not show it.
struct TextCase {
  const char* what;
  std::u16string actual;
  std::u16string expected;
};

// The pair is D83D followed by DE00, the halves that the rows cutting through it expect.
const std::u16string kEmoji = u"\U0001F600";  // one surrogate pair

TEST(TextHelpers, CutAndCleanTextsByCodeUnits) {
  // Positions count from 0. A start before the text moves to 0 and the count stays whole:
  // TextMid(u"abc", -1, 2) gives "ab", not "a". Cutting by code units may leave half a pair, which
  // the rows accept as the result. RemoveSpaces drops control characters below the space and the
  // ideographic space, but keeps U+007F and the no-break space.
  const TextCase cases[] = {
      {"TextMid runs past the end", TextMid(u"abcdef", 4, 10), u"ef"},
      {"TextMid from before the start", TextMid(u"abc", -1, 2), u"ab"},
      {"TextMid inside", TextMid(u"abcdef", 1, 3), u"bcd"},
      {"TextMid whole", TextMid(u"abc", 0, 3), u"abc"},
      {"TextMid count 0", TextMid(u"abc", 1, 0), u""},
      {"TextMid negative count", TextMid(u"abc", 1, -1), u""},
      {"TextMid at the end", TextMid(u"abc", 3, 1), u""},
      {"TextMid beyond the end", TextMid(u"abc", 5, 1), u""},
      {"TextMid largest count", TextMid(u"abc", 1, kMax), u"bc"},
      {"TextMid of empty", TextMid(u"", 0, 1), u""},
      {"TextMid half a pair", TextMid(u"a" + kEmoji, 1, 1), u"\xD83D"},
      {"TextTail beyond the end", TextTail(u"abc", 5), u""},
      {"TextTail at the end", TextTail(u"abc", 3), u""},
      {"TextTail inside", TextTail(u"abc", 1), u"bc"},
      {"TextTail from before the start", TextTail(u"abc", -3), u"abc"},
      {"TextTail largest start", TextTail(u"abc", kMax), u""},
      {"TextChar", TextChar(u"hp3ln", 2), u"3"},
      {"TextChar low half", TextChar(kEmoji, 1), u"\xDE00"},
      {"RemoveSpaces only spaces", RemoveSpaces(u" \u3000  \u3000"), u""},
      {"RemoveSpaces mixed", RemoveSpaces(u" a b\u3000c\td\r\ne\x1F\x01"), u"abcde"},
      {"RemoveSpaces keeps other blanks", RemoveSpaces(u"a\u00A0b\x7F"), u"a\u00A0b\x7F"},
      {"RemoveSpaces keeps Japanese and pairs", RemoveSpaces(u"円 " + kEmoji), u"円" + kEmoji},
      {"RemoveSpaces of empty", RemoveSpaces(u""), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The answers of yes-or-no helpers are held as 1 and 0, so that one table serves positions,
// lengths, kinds and colours as well.
struct NumberCase {
  const char* what;
  int actual;
  int expected;
};

TEST(TextHelpers, FindMeasureAndClassifyByCodeUnits) {
  // An empty search text is not found, unlike with std::string::find, which would give 0.
  // SurrogateKind judges by the first unit alone: a high half followed by a letter is still 1.
  // MakeRGB puts red in the lowest byte, so (1, 2, 3) gives 1 + 512 + 196608 = 197121.
  const NumberCase cases[] = {
      {"TextPos found", TextPos(u"ln", u"hp3ln"), 3},
      {"TextPos first of two", TextPos(u"a", u"banana"), 1},
      {"TextPos missing", TextPos(u"x", u"abc"), -1},
      {"TextPos empty sub", TextPos(u"", u"abc"), -1},
      {"TextPos in empty", TextPos(u"a", u""), -1},
      {"TextPos longer sub", TextPos(u"abcd", u"abc"), -1},
      {"TextPos after a pair", TextPos(u"b", kEmoji + u"b"), 2},
      {"TextLen", TextLen(u"円ソリッド"), 5},
      {"TextLen of a pair", TextLen(kEmoji), 2},
      {"TextLen of empty", TextLen(u""), 0},
      {"IsHalfWidth space", IsHalfWidth(u" "), true},
      {"IsHalfWidth tilde", IsHalfWidth(u"~"), true},
      {"IsHalfWidth letter", IsHalfWidth(u"A"), true},
      {"IsHalfWidth below space", IsHalfWidth(u"\x1F"), false},
      {"IsHalfWidth delete", IsHalfWidth(u"\x7F"), false},
      {"IsHalfWidth first kana", IsHalfWidth(u"\uFF61"), true},
      {"IsHalfWidth kana a", IsHalfWidth(u"ｱ"), true},
      {"IsHalfWidth last kana", IsHalfWidth(u"\uFF9F"), true},
      {"IsHalfWidth before kana", IsHalfWidth(u"\uFF60"), false},
      {"IsHalfWidth after kana", IsHalfWidth(u"\uFFA0"), false},
      {"IsHalfWidth hiragana", IsHalfWidth(u"あ"), false},
      {"IsHalfWidth full-width A", IsHalfWidth(u"Ａ"), false},
      {"IsHalfWidth empty", IsHalfWidth(u""), false},
      {"IsHalfWidth pair", IsHalfWidth(kEmoji), false},
      {"SurrogateKind high", SurrogateKind(u"\xD800"), 1},
      {"SurrogateKind last high", SurrogateKind(u"\xDBFF"), 1},
      {"SurrogateKind high then letter", SurrogateKind(u"\xD83D" u"a"), 1},
      {"SurrogateKind pair", SurrogateKind(kEmoji), 1},
      {"SurrogateKind low", SurrogateKind(u"\xDC00"), 2},
      {"SurrogateKind last low", SurrogateKind(u"\xDFFF"), 2},
      {"SurrogateKind below", SurrogateKind(u"\xD7FF"), 0},
      {"SurrogateKind above", SurrogateKind(u"\xE000"), 0},
      {"SurrogateKind letter", SurrogateKind(u"a"), 0},
      {"MakeRGB red", MakeRGB(255, 0, 0), 255},
      {"MakeRGB green", MakeRGB(0, 255, 0), 65280},
      {"MakeRGB blue", MakeRGB(0, 0, 255), 16711680},
      {"MakeRGB mixed", MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// ParseFloat tells a number from a text that only reads as 0, with the
// grammar and range of TextToFloat.
TEST(ParseFloat, IsANumberExactlyWhereTextToFloatReadsOne) {
  // The zeros matter most here: TextToFloat gives 0 for "0" and for "abc" alike, and the optional
  // is what separates them.
  const std::u16string numbers[] = {u"0", u"-0", u"2.5", u" -0.5", u"+3", u"1e3", u".5", u"5."};
  for (const auto& text : numbers) {
    // Must stop the test on failure, since the next line dereferences the optional and an empty
    // one has no value to read.
    ASSERT_TRUE(ParseFloat(text).has_value()) << Utf16ToUtf8(text);
    EXPECT_EQ(*ParseFloat(text), TextToFloat(text));
  }
  // A text of the right form but out of range, such as "1e400", counts as no number. Full-width
  // digits are refused too; they have to pass through HalfWidthNumber first.
  const std::u16string others[] = {u"", u"abc", u"2,5", u"25mm", u"1.5 ", u"1e", u"-", u".",
                                   u"1e400", u"１２"};
  for (const auto& text : others) {
    EXPECT_FALSE(ParseFloat(text).has_value()) << Utf16ToUtf8(text);
    EXPECT_EQ(TextToFloat(text), 0.0);
  }
}

TEST(HalfWidthNumber, FoldsFullWidthDigitsSignsAndFullStopOnly) {
  // Each replacement is one code unit for one code unit. Letters and the comma stay as typed, so a
  // wrong entry is still refused by the reader afterwards.
  const struct {
    std::u16string text, folded;
  } cases[] = {
      {u"０１２３４５６７８９", u"0123456789"},
      {u"１２．５", u"12.5"},
      {u"＋３", u"+3"},
      {u"－２", u"-2"},
      {u"ー２", u"-2"},  // the long-vowel mark typed for a minus
      {u"−２", u"-2"},   // U+2212, the code page's other reading of the minus
      {u"１２ｍｍ", u"12ｍｍ"},
      {u"２，５", u"2，5"},  // a comma stays wrong, and visibly so
      {u"半径", u"半径"},
      {u"", u""},
      {u"12.5", u"12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfWidthNumber(c.text), c.folded) << Utf16ToUtf8(c.text);
    EXPECT_EQ(HalfWidthNumber(c.text).size(), c.text.size());  // the caret keeps its place
  }
  // Folding has to come before reading: TextToFloat gives 0 for full-width digits, while the
  // folded "-12.5" reads as a number.
  EXPECT_EQ(TextToFloat(HalfWidthNumber(u"ー１２．５")), -12.5);
}

}  // namespace

// Short decimals are read by a shortcut; it must give what the full
// conversion gives, for every short decimal form and for random ones.
TEST(TextToFloat, ShortDecimalsAreReadExactlyAsByTheFullConversion) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937_64 random(11);
  const auto full = [](const std::string& text) {
    double v = 0;
    // from_chars takes a minus but no plus, so the comparison, used as 0 or 1, steps over a
    // leading plus.
    std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), v);
    return v;
  };
  // Some of these are past the shortcut's 15 digits on purpose and must give the same result by
  // the longer way. 9007199254740993 is 2 to the 53rd plus 1, which no double holds, so it also
  // tests the rounding.
  std::vector<std::string> texts = {"0", "-0", "+0", "0.0", "-0.000", "1.", ".5", "-.5",
                                    "999999999999999", "0.000000000000000000001",
                                    "9007199254740993", "123456789012345.6"};
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string d;
    for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + random() % 10);
    const size_t point = random() % (d.size() + 1);
    std::string text = (random() % 2 ? "-" : "") + d.substr(0, point);
    // With the digits "4071" and the point at 2 the text is "40.71". With the point at 4 no digits
    // remain, and the full stop is written only half the time, giving "4071" or "4071.". In the
    // other places it may not be left out, or the digits after it would be lost.
    if (point < d.size() || random() % 2) text += "." + d.substr(point);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::u16string wide(text.begin(), text.end());
    const double expected = full(text);
    // Comparing bits makes "-0" give a negative zero, which an ordinary comparison would let pass
    // as 0.0.
    ASSERT_EQ(std::bit_cast<uint64_t>(TextToFloat(wide)), std::bit_cast<uint64_t>(expected)) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(ReadReal(std::string_view(text))),
              std::bit_cast<uint64_t>(expected))
        << text;
  }
}

// What the shortcut leaves to the full conversion: anything but a sign and up
// to 15 digits with at most one full stop among or after them.
TEST(TextToFloat, ShortcutTakesOnlyShortDecimals) {
  // Digits are counted on both sides of the full stop: "1234567.89012345" has 15 and is taken,
  // "1234567.890123456" has 16 and is not. "12345678.9012345." has 15 as well but is refused for
  // its second full stop.
  const struct {
    std::string_view text;
    bool taken;
  } cases[] = {
      {"", false},          {"-", false},        {"+", false},          {".", false},
      {"-.", false},        {"1.2.3", false},    {"1..2", false},       {"1 ", false},
      {" 1", false},        {"1e5", false},      {"0x1", false},        {"--1", false},
      {"1-", false},        {"1/2", false},      {"1:2", false},        {"\x82\xA0", false},
      {"1234567890123456", false},             {"12345678901234567", false},
      {"1234567.890123456", false},            {"12345678.9012345.", false},
      {"123456789012345.", true},              {".123456789012345", true},
      {"-1234567.89012345", true},             {"0", true},           {"-0", true},
      {"+7", true},         {"1.", true},        {".5", true},          {"12345678", true},
      {"1234.5678", true},  {"123456789", true}, {"1234567.8", true},   {"12345678.9", true},
  };
  for (const auto& c : cases) {
    double value = 0;
    const bool taken = ReadShortDecimal(c.text, value);
    // In a build without the shortcut the constant is false and every row must be refused,
    // whatever its column says.
    EXPECT_EQ(taken, kShortDecimalShortcut && c.taken) << c.text;
    // The expectation above does not stop the test, so a row taken by mistake gets here as well.
    // It is skipped because its text is no short decimal to compare.
    if (!taken || !c.taken) continue;
    const std::string text(c.text);
    double expected = 0;
    std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), expected);
    EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << c.text;
  }
}
