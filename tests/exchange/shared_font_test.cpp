// The texts of a request hold one copy of each font name between them; a
// font line in between starts a new copy, and the texts keep their own names.
#include <gtest/gtest.h>

#include <string>

#include "exchange/probe.h"

namespace {

const std::u16string& Font(const TJwwEntText& t) { return t.fo; }

TEST(SharedFont, TextsOfOneFontShareOneCopy) {
  JGProbe jg;
  for (const char16_t* line : {u"cn\"$ＭＳ ゴシック 長い名前", u"ch 0 0 1 0 \"a", u"cv 0 0 1 0 \"b",
                               u"cn\"$Mincho", u"ch 0 0 1 0 \"c", u"msg", u"0 0 10 0",
                               u"cs 0 1 10 1 \"10"})
    jg.ParseTempLine(line);
  ASSERT_EQ(jg.EntTextN, 3);
  ASSERT_EQ(jg.EntDimN, 1);
  EXPECT_EQ(&Font(jg.EntText[0]), &Font(jg.EntText[1]));
  EXPECT_EQ(Font(jg.EntText[0]), u"ＭＳ ゴシック 長い名前");
  EXPECT_EQ(Font(jg.EntText[2]), u"Mincho");
  EXPECT_EQ(&Font(jg.EntText[2]), &Font(jg.EntDim[0].txt));
  EXPECT_EQ(Font(jg.EntText[0]), u"ＭＳ ゴシック 長い名前");  // unchanged by the later font
}

}  // namespace
