// A whole exchange through real files: the host's request in each of its
// encodings is read, answered, and the answer written over the request.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "exchange/case_name.h"
#include "exchange/probe.h"
#include "exchange/utf16_bytes.h"
#include "scratch_folder.h"

namespace {

// The request once as text; it becomes UTF-8 or UTF-16 by the literal's prefix.
#define REQUEST_TEXT          \
  "hk 30\r\n"                 \
  "lg2\r\n"                   \
  "lgn 壁ソ\r\n"              \
  "ly3\r\n"                   \
  "lyn 柱\r\n"                \
  "lc4\r\n"                   \
  "lw2\r\n"                   \
  "cn\"$ＭＳ 明朝\r\n"        \
  "hp1 10 20\r\n"             \
  "hp2 15 20\r\n"             \
  "ch 0 0 10 0 \"平面図 A\r\n"

// Numbers are written with 15 significant digits: the 6.283185307179586 passed in the test becomes
// 6.28318530717959.
#define ANSWER_TEXT                           \
  "lg2\r\n"                                   \
  "ly3\r\n"                                   \
  "lc4\r\n"                                   \
  "lw2\r\n"                                   \
  "cn\"$ＭＳ 明朝\r\n"                        \
  "se 10 20 5 1 0 0 6.28318530717959 100\r\n" \
  "so 10 20 5 1 0 0 3.14159265358979 2\r\n"   \
  "h#円ソリッド\r\n"

// REQUEST_TEXT byte by byte in code page 932, independent of this source's own encoding. ソ is 83
// 5C there, and its second byte is also the code of a backslash, so the name shows that two-byte
// characters are kept whole.
const std::string kRequestCp932 =
    "hk 30\r\n"
    "lg2\r\n"
    "lgn \x95\xC7\x83\x5C\r\n"
    "ly3\r\n"
    "lyn \x92\x8C\r\n"
    "lc4\r\n"
    "lw2\r\n"
    "cn\"$\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"
    "hp1 10 20\r\n"
    "hp2 15 20\r\n"
    "ch 0 0 10 0 \"\x95\xBD\x96\xCA\x90\x7D A\r\n";

// Also the expected answer to both UTF-16 requests: UTF-8 is expected just where the request was
// UTF-8.
const std::string kAnswerCp932 =
    "lg2\r\n"
    "ly3\r\n"
    "lc4\r\n"
    "lw2\r\n"
    "cn\"$\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"
    "se 10 20 5 1 0 0 6.28318530717959 100\r\n"
    "so 10 20 5 1 0 0 3.14159265358979 2\r\n"
    "h#\x89\x7E\x83\x5C\x83\x8A\x83\x62\x83\x68\r\n";

const std::string kUtf8Signature = "\xEF\xBB\xBF";

struct RoundTripCase {
  const char* name;
  std::string request;
  bool utf8;  // the request, and so the answer, is in UTF-8
};

// Keeps the test list readable: a case shows as its name.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// The strings above must stay defined before this table, as objects of one file are initialised in
// the order of their definition. `u""` in front of the macro makes the whole joined literal
// UTF-16.
const RoundTripCase kCases[] = {
    {"Utf8WithSignature", kUtf8Signature + REQUEST_TEXT, true},
    {"Utf16LittleEndian", Utf16Bytes(u"" REQUEST_TEXT, false), false},
    {"Utf16BigEndian", Utf16Bytes(u"" REQUEST_TEXT, true), false},
    {"AnsiCodePage932", kRequestCp932, false},
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {
 protected:
  ScratchFolder folder;
  // Must stay declared after `folder`, which its initialiser uses.
  std::filesystem::path file = folder / "JWC_TEMP.TXT";
  JGProbe jg;
};

TEST_P(RoundTrip, ReadsTheRequestAndAnswersInItsEncoding) {
  WriteBytes(file, GetParam().request);
  jg.OpenTempFile(file.u16string());

  EXPECT_EQ(jg.MojiCode, GetParam().utf8);
  EXPECT_EQ(jg.Jikukaku, 30.0);
  EXPECT_EQ(jg.CurLGrp, 2);
  EXPECT_EQ(jg.CurLay, 3);
  EXPECT_EQ(jg.CurCol, 4);
  EXPECT_EQ(jg.CurWid, 2);
  EXPECT_TRUE(jg.WidF);
  EXPECT_EQ(jg.CurFont, u"ＭＳ 明朝");
  EXPECT_EQ(jg.LGrpName[2], u" 壁ソ");
  // Sixteen layers to a group: layer 3 of group 2 is at 2 * 16 + 3 = 35. The name keeps the blank
  // that follows `lyn`.
  EXPECT_EQ(jg.LayName[2 * 16 + 3], u" 柱");
  EXPECT_EQ(jg.IPointN, 2);
  EXPECT_EQ(jg.IPoints[2].x, 15.0);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, u"平面図 A");

  jg.S_Init();
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  // This call and the next two ask for the current values, so the request's colour 4, width 2 and
  // font come back in the answer.
  jg.S_Col(0, 1);
  jg.S_Wid(-1);
  jg.S_Font(u"");
  jg.S_SolidD(10, 20, 5, 1, 0, 0, 6.283185307179586, 100);
  jg.S_SolidO(10, 20, 5, 1, 0, 0, 3.141592653589793, 2);
  jg.S_Comment(u"円ソリッド");
  EXPECT_TRUE(jg.SaveTempFile(file.u16string()));

  const std::string expected = GetParam().utf8 ? kUtf8Signature + ANSWER_TEXT : kAnswerCp932;
  EXPECT_EQ(ReadBytes(file), expected);
  // A working file left behind by saving would show up here.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// With no line sent the answer is `hq`, still preceded by the signature when the request was
// UTF-8.
TEST_P(RoundTrip, NothingSentAnswersQuit) {
  WriteBytes(file, GetParam().request);
  jg.OpenTempFile(file.u16string());
  jg.S_Init();
  EXPECT_TRUE(jg.SaveTempFile(file.u16string()));
  EXPECT_EQ(ReadBytes(file), GetParam().utf8 ? kUtf8Signature + "hq\r\n" : "hq\r\n");
}

INSTANTIATE_TEST_SUITE_P(Encodings, RoundTrip, testing::ValuesIn(kCases), CaseName);

}  // namespace
