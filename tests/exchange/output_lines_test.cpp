// The output buffer keeps the lines as bytes; what it gives back and what it
// saves must be what the lines as texts give: each line as it was sent, and
// the file exactly as the lines encoded one after the other with CR LF,
// whatever the lines hold (Japanese text, pairs and lone surrogates, line
// breaks inside a line given as text).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversions/files.h"
#include "exchange/output_lines.h"

namespace {

std::u16string RandomLine(std::mt19937& random) {
  static const std::u16string kPieces[] = {u"lg3",  u"ci 1 2 3", u" ",     u"平面図", u"ｱﾟ",
                                           u"\U0001F600", u"\xD83D", u"\xDE00", u"\r\n",
                                           u"?",    u"円",       u"\u00E9", u"~\\", u"\uFFFD"};
  std::u16string line;
  const int n = static_cast<int>(random() % 6);
  if (random() % 3 == 0) return u"pl 1 2";  // some rounds are ASCII only
  for (int k = 0; k < n; ++k) line += kPieces[random() % std::size(kPieces)];
  return line;
}

TEST(OutputLines, GiveBackAndSaveWhatTheTextsGive) {
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    OutputLines out;
    std::vector<std::u16string> lines;
    const int n = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < n; ++i) {
      lines.push_back(RandomLine(random));
      out.Add(lines.back());
    }
    ASSERT_EQ(out.count(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(out[i], lines[i]);
    const size_t some = 1 + random() % lines.size();
    const std::vector<std::u16string> first(lines.begin(), lines.begin() + some);
    std::string utf8 = "\xEF\xBB\xBF", ansi;
    out.AppendUtf8(utf8, some);
    out.AppendAnsi(ansi, some);
    ASSERT_EQ(utf8, EncodeTextLines(first, TextEncoding::Utf8));
    ASSERT_EQ(ansi, EncodeTextLines(first, TextEncoding::Ansi));
    std::string scratch;
    ASSERT_EQ(out.AnswerBytes(true, some, scratch), utf8);
    ASSERT_EQ(out.AnswerBytes(false, some, scratch), ansi);
  }
}

TEST(OutputLines, GrowInStepsOfAThousandLines) {
  OutputLines out;
  EXPECT_EQ(out.size(), 0u);
  out.Add(u"pl");
  EXPECT_EQ(out.size(), 1000u);
  for (int i = 0; i < 1000; ++i) out.Add(u"#");
  EXPECT_EQ(out.size(), 2000u);
  out.clear();
  EXPECT_EQ(out.count(), 0u);
  EXPECT_EQ(out[0], u"");
}

}  // namespace
