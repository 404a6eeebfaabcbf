/*
 * Checks how a form's settings survive the trip through its data file: what a load takes from each
 * line, what a save writes, and when a save leaves the file alone. The tests put bytes in place of
 * the settings file, let the form load them, look at its fields and controls, then save and
 * compare the file byte for byte. The layout is positional: 32 fixed lines, a pen count, the pens,
 * a set count, the sets. One form lives for a whole test, so a second load meets the state left by
 * the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "conversions/codepage.h"
#include "conversions/files.h"
#include "form_fixture.h"
#include "conversions/other_user.h"
#include "exchange/case_name.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The UTF-8 signature. A load uses it to tell the encoding, and the expected saves begin with it
// even where the loaded file had none.
const std::string kBom = "\xEF\xBB\xBF";

// The 32 fixed lines as a form with its design values writes them.
std::vector<std::string> DefaultFixedLines() {
  return {"50",  "50",  "0",   "0",   "0",   "-1", "100", "100", "100", "100", "0",
          "50",  "1",   "0",   "0",   "100", "100", "100", "100", "0",   "50",  "0",
          "360", "1",   "0",   "0",   "100", "1",   "50",  "0",   "0",   "0"};
}

// The fixed lines followed by `rest`.
std::vector<std::string> WithTail(std::vector<std::string> rest) {
  std::vector<std::string> lines = DefaultFixedLines();
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

std::vector<std::u16string> U16(const std::vector<std::string>& items) {
  std::vector<std::u16string> out;
  for (const auto& item : items) out.push_back(Utf8ToUtf16(item));
  return out;
}

// The form is made on first use and pointed at the scratch settings file. Tests that need the form
// before any file exists call Form(); the others go through Open().
class SettingsFileTest : public FormTest {
 protected:
  TForm1& Form() {
    // DatFile is set only when the form is made; later calls return the same form with whatever a
    // test has changed in it.
    if (!form) Start({}).DatFile = Settings().u16string();
    return *form;
  }
  // The bytes must be on disk before OpenDatFile runs. The returned reference stays good across
  // further Open and Save calls, since the form is not made anew.
  TForm1& Open(const std::string& bytes) {
    WriteBytes(Settings(), bytes);
    Form().OpenDatFile();
    return *form;
  }
  // Returns what is on disk afterwards, so when a save declines to write, the result is the
  // earlier content.
  std::string Save() {
    Form().SaveDatFile();
    return ReadBytes(Settings());
  }
};

TEST_F(SettingsFileTest, SavesTheDesignValuesByteExact) {
  EXPECT_EQ(Save(), kBom + Lines(WithTail({"0", "0"})));
}

// The edit texts "25.50", "abc" and " 7" would come back altered if they passed through a number.
// The numeric lines are already in the form a save writes, such as 0.785398163397448 with its 15
// significant digits. pka and pda have no check of their own here; the final byte comparison
// covers them.
TEST_F(SettingsFileTest, ReadsEveryLineAndWritesItBackUnchanged) {
  const std::string bytes =
      kBom + Lines({"120", "-40", "12", "1", "255", "25",
                    "25.50", "abc", "円弧", "", " 7", "30",
                    "0", "1", "1",
                    "10", "50", "20", "30", "-15", "5", "30", "120",
                    "0", "1", "1",
                    "5", "0.5", "2", "1.5707963267949", "3", "0.785398163397448",
                    "2", "C=3 F=0 S=0 W=25", "C=0 F=0 S=0 W=",
                    "1", "S=1 A=10 B=50 C=20 D=30 E=-15 J=1 F=5 G=30 H=120"});
  TForm1& f = Open(bytes);

  EXPECT_EQ(f.Left, 120);
  EXPECT_EQ(f.Top, -40);
  EXPECT_EQ(f.col, 12);
  EXPECT_EQ(f.sc1, 1);
  EXPECT_EQ(f.sc2, 255);
  EXPECT_EQ(f.wid, 25);
  EXPECT_EQ(f.EditA1.Text, u"25.50");  // edit texts as typed
  EXPECT_EQ(f.EditA3.Text, u"円弧");
  EXPECT_EQ(f.EditA4.Text, u"");
  EXPECT_EQ(f.EditA5.Text, u" 7");
  EXPECT_FALSE(f.RBA1.Checked());
  EXPECT_TRUE(f.RBA2.Checked());
  EXPECT_TRUE(f.CBA1.Checked);
  EXPECT_EQ(f.EditB7.Text, u"30");
  EXPECT_EQ(f.EditB8.Text, u"120");
  EXPECT_TRUE(f.RBB2.Checked());
  EXPECT_TRUE(f.CBB1.Checked);
  EXPECT_EQ(f.pcr, 5.0);
  EXPECT_EQ(f.pch, 0.5);
  EXPECT_EQ(f.pci, 2.0);
  EXPECT_EQ(f.psa, 3.0);
  EXPECT_EQ(f.ListBox1.Items(), U16({"C=3 F=0 S=0 W=25", "C=0 F=0 S=0 W="}));
  EXPECT_EQ(f.ListBox2.Items(), U16({"S=1 A=10 B=50 C=20 D=30 E=-15 J=1 F=5 G=30 H=120"}));

  EXPECT_EQ(Save(), bytes);
}

// One tail and the two lists it must give. The tail follows the 32 valid fixed lines, so a failure
// points to the list reading.
struct ListCase {
  const char* name;
  std::vector<std::string> tail;  // line 33 on
  std::vector<std::string> pens;
  std::vector<std::string> sets;
};

// The first count decides the split. With {"2", "p1", "p2", "1", "s1", "s2", "s3"}, two lines go
// to the pens, the "1" is passed over, and three lines go to the sets although it announced one.
// "many" counts as zero: no pens, "skipped" falls in the second count's place, and the rest are
// sets. A count beyond the end, even 2147483647, stops at the last line.
const ListCase kListCases[] = {
    {"ExactlyThirtyThreeLines", {"0"}, {}, {}},
    {"NoCountLine", {}, {}, {}},
    // Line 36 is passed by whatever it announces; every later line is a set.
    {"StoredSecondCountIsIgnored",
     {"2", "p1", "p2", "1", "s1", "s2", "s3"}, {"p1", "p2"}, {"s1", "s2", "s3"}},
    {"NonNumericCount", {"many", "skipped", "s1", "s2"}, {}, {"s1", "s2"}},
    {"CountLongerThanTheFile", {"5", "p1", "p2"}, {"p1", "p2"}, {}},
    // No line after 33 matches the skipped line of a negative count.
    {"NegativeCount", {"-3", "s1", "s2"}, {}, {"s1", "s2"}},
    {"CountAtTheIntegerLimit", {"2147483647", "p1", "p2"}, {"p1", "p2"}, {}},
    {"EmptyEntriesAreKept", {"1", "", "1", ""}, {""}, {""}},
};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second testing::Test base.
class SettingsListTest : public SettingsFileTest,
                         public testing::WithParamInterface<ListCase> {};

TEST_P(SettingsListTest, SplitsTheTailIntoTheTwoLists) {
  const ListCase& c = GetParam();
  TForm1& f = Open(kBom + Lines(WithTail(c.tail)));
  EXPECT_EQ(f.ListBox1.Items(), U16(c.pens));
  EXPECT_EQ(f.ListBox2.Items(), U16(c.sets));
}

INSTANTIATE_TEST_SUITE_P(Tails, SettingsListTest, testing::ValuesIn(kListCases), CaseName);

struct RadioCase {
  const char* line1;
  const char* line2;
  bool first, second;
};

// Lines 13/14 and 24/25 are applied in order: checking one button unchecks
// the other, unchecking one leaves the other.
const RadioCase kRadioCases[] = {
    {"1", "0", true, false},
    {"0", "1", false, true},
    {"0", "0", false, false},
    {"1", "1", false, true},
    {"true", "off", true, false},
};

class SettingsRadioTest : public SettingsFileTest,
                          public testing::WithParamInterface<RadioCase> {};

TEST_P(SettingsRadioTest, AppliesTheTwoLinesInOrder) {
  const RadioCase& c = GetParam();
  std::vector<std::string> lines = WithTail({"0", "0"});
  lines[12] = lines[23] = c.line1;
  lines[13] = lines[24] = c.line2;
  TForm1& f = Open(kBom + Lines(lines));
  EXPECT_EQ(f.RBA1.Checked(), c.first);
  EXPECT_EQ(f.RBA2.Checked(), c.second);
  EXPECT_EQ(f.RBB1.Checked(), c.first);
  EXPECT_EQ(f.RBB2.Checked(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsRadioTest, testing::ValuesIn(kRadioCases));

// Bad input gives zero, not the default: wid becomes 0 where its default is -1, and pcr 0 where
// its default is 100. "1.5" is no whole number, so col is 0 rather than 1.
TEST_F(SettingsFileTest, ReadsWhatIsNotANumberAsZeroOrFalse) {
  std::vector<std::string> lines = WithTail({"0", "0"});
  lines[0] = "abc";   // form left edge
  lines[2] = "1.5";   // col
  lines[5] = "";      // wid
  lines[14] = "yes";  // CBA1
  lines[26] = "x";    // pcr
  TForm1& f = Open(kBom + Lines(lines));
  EXPECT_EQ(f.Left, 0);
  EXPECT_EQ(f.col, 0);
  EXPECT_EQ(f.wid, 0);
  EXPECT_FALSE(f.CBA1.Checked);
  EXPECT_EQ(f.pcr, 0.0);
}

TEST_F(SettingsFileTest, AShortFileAppliesWhatItHas) {
  // Seven lines end at EditA1. EditA2 and the radio buttons then keep their design state, and pcr
  // and pci their defaults of 100 and 50.
  TForm1& f = Open(kBom + Lines({"10", "20", "3", "1", "255", "25", "abc"}));
  EXPECT_EQ(f.Left, 10);
  EXPECT_EQ(f.Top, 20);
  EXPECT_EQ(f.col, 3);
  EXPECT_EQ(f.sc1, 1);
  EXPECT_EQ(f.sc2, 255);
  EXPECT_EQ(f.wid, 25);
  EXPECT_EQ(f.EditA1.Text, u"abc");
  EXPECT_EQ(f.EditA2.Text, u"100");
  EXPECT_TRUE(f.RBA1.Checked());
  EXPECT_EQ(f.pcr, 100.0);
  EXPECT_EQ(f.pci, 50.0);
}

TEST_F(SettingsFileTest, WithoutAFileTheFieldsAndListsTakeTheirDefaults) {
  TForm1& f = Form();
  // Each value differs from its default, so the checks after the load can tell a reset from a
  // field left untouched.
  f.col = 5;
  f.wid = 3;
  f.pcr = 7.0;
  f.pda = 1.0;
  f.ListBox1.Add(u"C=3 F=0 S=0 W=25");
  f.ListBox2.Add(u"S=0");
  f.EditA1.Text = u"7";
  f.OpenDatFile();
  EXPECT_EQ(f.col, 0);
  EXPECT_EQ(f.wid, -1);
  EXPECT_EQ(f.pcr, 100.0);
  EXPECT_EQ(f.pda, 0.0);
  EXPECT_EQ(f.ListBox1.Count(), 0);
  EXPECT_EQ(f.ListBox2.Count(), 0);
  EXPECT_EQ(f.EditA1.Text, u"7");  // the controls keep what they hold
  EXPECT_FALSE(std::filesystem::exists(Settings()));
}

struct EncodingCase {
  const char* name;
  std::string bytes;  // lines 1 to 7, line 7 the text 円弧
};

// The code page bytes start with 0x89, which cannot begin a UTF-8 sequence. The UTF-16 text needs
// its length given because it holds zero bytes: 2 for the signature, 6 rows of 6 and a last row of
// 8 make 46. Each row is a literal of its own, since "\0" directly followed by a digit such as 2
// would read as one octal escape.
const EncodingCase kEncodingCases[] = {
    {"Utf8WithLineFeeds", kBom + Lines({"1", "2", "3", "0", "0", "0", "円弧"}, "\n")},
    {"Utf8WithCarriageReturns", kBom + Lines({"1", "2", "3", "0", "0", "0", "円弧"}, "\r")},
    {"AnsiCodePage", Lines({"1", "2", "3", "0", "0", "0", "\x89\x7E\x8C\xCA"})},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE"
                 "1\0\r\0\n\0"
                 "2\0\r\0\n\0"
                 "3\0\r\0\n\0"
                 "0\0\r\0\n\0"
                 "0\0\r\0\n\0"
                 "0\0\r\0\n\0"
                 "\x86\x51\x27\x5F\r\0\n\0",
                 46)},
};

class SettingsEncodingTest : public SettingsFileTest,
                             public testing::WithParamInterface<EncodingCase> {};

TEST_P(SettingsEncodingTest, ReadsTheFileInTheEncodingOfItsSignature) {
  TForm1& f = Open(GetParam().bytes);
  EXPECT_EQ(f.Left, 1);
  EXPECT_EQ(f.Top, 2);
  EXPECT_EQ(f.col, 3);
  EXPECT_EQ(f.EditA1.Text, u"円弧");
  EXPECT_EQ(f.EditA2.Text, u"100");
}

INSTANTIATE_TEST_SUITE_P(Encodings, SettingsEncodingTest, testing::ValuesIn(kEncodingCases),
                         CaseName);

// The pen count comes first, then the pens, then the set count and the sets; the counts are taken
// from the lists as they stand.
TEST_F(SettingsFileTest, WritesTheListsAfterTheirCounts) {
  TForm1& f = Form();
  f.ListBox1.Add(u"C=3 F=0 S=0 W=25");
  f.ListBox1.Add(u"C=12 F=1 S=255 W=");
  f.ListBox2.Add(u"S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  EXPECT_EQ(Save(), kBom + Lines(WithTail({"2", "C=3 F=0 S=0 W=25", "C=12 F=1 S=255 W=", "1",
                                           "S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360"})));
}

TEST_F(SettingsFileTest, NeverWritesANonFiniteNumber) {
  std::vector<std::string> lines = WithTail({"0", "0"});
  const char* hostile[] = {"1e999", "-1e999", "nan", "inf", "-INF", "1e-999"};
  // Indexes 26 to 31 are the six numbers pcr, pch, pci, pka, psa and pda, covering overflow both
  // ways, the spelled-out forms and an underflow.
  for (int i = 0; i < 6; ++i) lines[26 + i] = hostile[i];
  TForm1& f = Open(kBom + Lines(lines));
  for (double v : {f.pcr, f.pch, f.pci, f.pka, f.psa, f.pda}) EXPECT_TRUE(std::isfinite(v));

  const std::string saved = Save();
  // The saved text must load as finite numbers too, and saving those must give the same bytes, so
  // the values settle after one round.
  Form().OpenDatFile();
  for (double v : {f.pcr, f.pch, f.pci, f.pka, f.psa, f.pda}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(Save(), saved);
}

TEST_F(SettingsFileTest, AFailedWriteLeavesWhatWasThere) {
  // A folder in the settings file's place cannot be replaced by a file.
  std::filesystem::create_directory(Settings());
  // The file inside keeps the folder from being empty, so removing or replacing the folder would
  // show as its loss.
  WriteBytes(Settings() / "keep", "x");
  Form().SaveDatFile();
  EXPECT_TRUE(std::filesystem::is_directory(Settings()));
  EXPECT_EQ(ReadBytes(Settings() / "keep"), "x");
  // A temporary file left behind by the failed save would appear as a second entry.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tavik.dat"});
}

TEST_F(SettingsFileTest, AnUnreadableFileLeavesTheDefaults) {
  std::filesystem::create_directory(Settings());
  TForm1& f = Form();
  // Moves col off its default of 0, so the check proves that a failed read resets the fields.
  f.col = 4;
  f.OpenDatFile();
  EXPECT_EQ(f.col, 0);
  EXPECT_EQ(f.pcr, 100.0);
}

TEST_F(SettingsFileTest, AnUnchangedFileIsNotWrittenAgain) {
  const std::string bytes = kBom + Lines(WithTail({"1", "C=3 F=0 S=0 W=25", "0"}));
  Open(bytes);
  // Equal bytes alone cannot tell a skipped write from a rewrite; the identity of the file can.
  const FileIdentity before = ReadFileWithStatus(Settings().u16string()).identity;
  EXPECT_EQ(Save(), bytes);
  // Written again, the file would be a new one renamed into place.
  EXPECT_EQ(ReadFileWithStatus(Settings().u16string()).identity, before);

  // The same values in another form of the file are written in the form
  // the tool writes.
  Open(Lines(WithTail({"1", "C=3 F=0 S=0 W=25", "0"}), "\n"));
  // This file had no signature and bare line feeds. Its values match, but its bytes do not, so the
  // save does write.
  EXPECT_EQ(Save(), bytes);
  form->pcr = 7;
  EXPECT_NE(Save(), bytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tavik.dat"});
}

// A text that could not be decoded without loss is applied for the run, but
// the file is kept as it is: a save would write U+FFFD for the user's bytes.
TEST_F(SettingsFileTest, AFileNotDecodedWithoutLossIsAppliedButKept) {
  // The byte 0xFF occurs nowhere in valid UTF-8, and the signature fixes the encoding, so it loads
  // as U+FFFD.
  std::vector<std::string> lines = WithTail({"1", "C=3 F=0 S=0 W=25 \xFF", "0"});
  lines[26] = "7";  // the remembered radius
  const std::string bytes = kBom + Lines(lines);
  TForm1& f = Open(bytes);
  EXPECT_EQ(f.pcr, 7.0);
  ASSERT_EQ(f.ListBox1.Count(), 1);
  EXPECT_EQ(f.ListBox1.Items()[0], u"C=3 F=0 S=0 W=25 \uFFFD");
  // Makes the form differ from the file. Without this change, the kept bytes could simply mean
  // that there was nothing new to save.
  f.pcr = 8;
  EXPECT_EQ(Save(), bytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tavik.dat"});
}

// Without a signature, valid UTF-8 is UTF-8 and anything else the code page;
// either way the save writes UTF-8 with its signature.
TEST_F(SettingsFileTest, WithoutASignatureValidUtf8IsUtf8) {
  const std::string utf8 = Lines(WithTail({"1", "C=3 F=0 S=0 W=25 \xE8\xB5\xA4", "0"}));
  EXPECT_EQ(Open(utf8).ListBox1.Items()[0], u"C=3 F=0 S=0 W=25 赤");
  EXPECT_EQ(Save(), kBom + utf8);
  // 0x90 cannot begin a UTF-8 sequence, so this file is read by the code page and yields the same
  // character, hence the same saved bytes as the first.
  const std::string cp932 = Lines(WithTail({"1", "C=3 F=0 S=0 W=25 \x90\xD4", "0"}));
  EXPECT_EQ(Open(cp932).ListBox1.Items()[0], u"C=3 F=0 S=0 W=25 赤");
  EXPECT_EQ(Save(), kBom + utf8);
}

TEST_F(SettingsFileTest, AnExistingFileThatCannotBeReadIsNeverReplaced) {
  const std::string bytes = kBom + Lines(WithTail({"1", "C=3 F=0 S=0 W=25", "0"}));
  WriteBytes(Settings(), bytes);
  // Makes the form while the file is still readable; only the load below meets the refusal.
  Form();
#ifdef _WIN32
  // Another program holds the file open without sharing while the tool runs.
  const HANDLE held = CreateFileW(Settings().wstring().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  form->OpenDatFile();
  // The file is released before the save, so the save could succeed. What must hold it back is the
  // earlier failed read, not the lock.
  CloseHandle(held);
  EXPECT_EQ(form->ListBox1.Count(), 0);
  form->SaveDatFile();
#else
  std::filesystem::permissions(Settings(), std::filesystem::perms::none);
  // Load and save both run as another user, because a privileged one, such as root, is not stopped
  // by permission bits. No value comes back when there is no such user.
  const std::optional<bool> defaults = AsOtherUser([&] {
    form->OpenDatFile();
    const bool result = form->ListBox1.Count() == 0 && form->pcr == 100.0;
    form->SaveDatFile();
    return result;
  });
  // Access is restored before the skip, which leaves the test at once, and before the bytes are
  // read back below.
  std::filesystem::permissions(Settings(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
  if (!defaults) GTEST_SKIP() << "no other user to run as";
  EXPECT_TRUE(*defaults);
#endif
  EXPECT_EQ(ReadBytes(Settings()), bytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tavik.dat"});
}

}  // namespace
