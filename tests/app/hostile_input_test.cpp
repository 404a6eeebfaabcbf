// Whole runs on hostile input and in hostile places. Whatever the request and
// the settings file hold, a run ends with an answer the host can carry out
// (every line ended by CR LF, no number that does not read back), and the
// settings file it leaves reads back as itself. Whatever the folder allows,
// JWC_TEMP.TXT ends as the answer or not at all, and a settings file that
// could not be replaced keeps its content.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "conversions/codepage.h"
#include "conversions/other_user.h"
#include "exchange/case_name.h"
#include "exchange/utf16_bytes.h"
#include "form_fixture.h"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::u16string>;

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Seeded with the size, so the same size gives the same bytes on each run and a failure can be
// repeated.
std::string Garbage(size_t size) {
  std::mt19937 random(size);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// The points of a circle of radius 5 about the origin, after `before`.
std::string CircleAfter(const std::string& before) {
  // The leading CR LF ends whatever line `before` leaves open, so hp1 starts a line of its own
  // even behind garbage.
  return before + "\r\nhp1 0 0\r\nhp2 3 4\r\n";
}

std::vector<std::string> AnswerLines(const std::string& answer) {
  std::vector<std::string> lines;
  size_t start = answer.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // Text behind the last CR LF is dropped, because the loop ends when no further line end is
  // found. Answer therefore checks separately that the file ends with one.
  for (size_t end; (end = answer.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(answer.substr(start, end - start));
  return lines;
}

// Matches the start of a line, not the whole. The trailing blank in a pattern such as "se 0 0 5 "
// keeps a radius of 50 from passing as 5.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const auto& line : lines)
    if (line.rfind(wanted, 0) == 0) return true;
  return false;
}

class HostileRun : public FormTest {
 protected:
  // Runs the tool on `request` and checks what every answer must be.
  std::vector<std::string> Answer(const std::string& request, const Args& args) {
    WriteBytes(Request(), request);
    RunForm(args);
    const std::string answer = ReadBytes(Request());
    EXPECT_NE(answer, request) << "the request stayed";
    EXPECT_TRUE(answer.size() >= 2 && answer.compare(answer.size() - 2, 2, "\r\n") == 0);
    const std::vector<std::string> lines = AnswerLines(answer);
    for (const auto& line : lines) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      // 1.79769313486232E308 is the largest double written with 15 digits. Rounding takes it above
      // 1.7976931348623157e308, so it would overflow when read back and counts as no number, just
      // like NAN and INF.
      for (const char* bad : {"NAN", "INF", "1.79769313486232E308"})
        EXPECT_EQ(line.find(bad), std::string::npos) << line;
    }
    ExpectSettingsReadBackAsThemselves();
    return lines;
  }

  void ExpectSettingsReadBackAsThemselves() {
    const std::string saved = ReadBytes(Settings());
    // Drops the form of the run, loads the saved file into a new one, saves again and compares the
    // bytes. Loading has to come before saving, or the file would be overwritten with what a new
    // form holds. Callers must look at the run's own form first, because `form` points to the new
    // one afterwards.
    form.reset();
    Start({}).DatFile = Settings().u16string();
    form->OpenDatFile();
    form->SaveDatFile();
    EXPECT_EQ(ReadBytes(Settings()), saved);
  }
};

struct RequestCase {
  const char* name;
  // A function and not a string, so that an input such as the 50 megabyte line is built when its
  // case runs and not when the table is set up.
  std::string (*request)();
  const char* solid;  // the start of the solid line, or nullptr for none
};

// Where solid is nullptr the points must give no solid. In one such case 1e309 reads as 0, which
// puts both points on (0, 0) and leaves no radius. Literals with NUL bytes pass their length,
// since the string would otherwise end at the first NUL.
const RequestCase kRequestCases[] = {
    {"BinaryGarbage", [] { return Garbage(1 << 16); }, nullptr},
    {"GarbageThenPoints", [] { return CircleAfter(Garbage(4096)); }, "se 0 0 5 "},
    {"NulBytesInLines",
     [] { return std::string("hp1 0\0 0\r\nhp2 3 4\0\r\n\0\0\r\n", 24); }, "se 0 0 5 "},
    {"InvalidUtf8AfterASignature",
     [] { return std::string("\xEF\xBB\xBF\xC3\x28\xF0\x28\x8C\xBC\xED\xA0\x80") + CircleAfter(""); },
     "se 0 0 5 "},
    {"OddLengthUtf16",
     [] { return Utf16Bytes(u"hp1 0 0\r\nhp2 3 4\r\n", false) + "h"; }, "se 0 0 5 "},
    {"LoneSurrogates",
     [] {
       // A lone low surrogate sits right behind the last 0 of hp1, and the point must still read
       // as (0, 0).
       return Utf16Bytes(u"ch 0 0 1 0 \"\xD800 a \xDFFF\r\nhp1 0 0\xDC00\r\nhp2 3 4\r\n", false);
     },
     "se 0 0 5 "},
    {"Utf16BigEndianOddLength",
     [] { return std::string("\xFE\xFF\0h\0p\0001\0 \0000\0 \0000\0\r\0\n\x41", 22); }, nullptr},
    {"A50MegabyteLine",
     [] { return CircleAfter("ch 0 0 1 0 \"" + std::string(50 << 20, 'x')); }, "se 0 0 5 "},
    {"A100000FieldLine",
     [] {
       std::string line = "hs";
       for (int i = 0; i < 100000; ++i) line += " 1";
       return CircleAfter(line);
     },
     "se 0 0 5 "},
    {"PointNumbersOutsideOneTo99",
     [] {
       // 2147483648 is one past the largest 32-bit integer and $FFFFFFFFF needs 36 bits. The valid
       // points follow, and the solid must still come out with centre 0 0 and radius 5.
       return CircleAfter("hp0 9 9\r\nhp100 9 9\r\nhp-1 9 9\r\nhp2147483648 9 9\r\n"
                          "hp$FFFFFFFFF 9 9\r\nhp99999999999999999999 9 9");
     },
     "se 0 0 5 "},
    {"PointsBeyondTheDoubleRangeReadAsZero",
     [] { return Crlf({"hp1 0 0", "hp2 1e309 0"}); }, nullptr},
    {"MinusZeroAndNaN", [] { return Crlf({"hp1 -0 NaN", "hp2 3 4"}); }, "se 0 0 5 "},
    {"HugeIntegersInAttributes",
     [] {
       // 2147483648 and -2147483649 lie one past either end of the 32-bit range. Such attributes
       // must not cost the answer its solid.
       return CircleAfter("lg2147483648\r\nly$FFFFFFFFF\r\nlc-2147483649\r\nlw99999999999\r\n"
                          "lc10 2147483648");
     },
     "se 0 0 5 "},
    {"TopOfTheDoubleRange",
     [] { return Crlf({"hp1 0 0", "hp2 1.7976931348623157e308 0"}); }, nullptr},
};

class HostileRequest : public HostileRun, public testing::WithParamInterface<RequestCase> {};

TEST_P(HostileRequest, EndsWithAnAnswerTheHostCanCarryOut) {
  const std::vector<std::string> lines = Answer(GetParam().request(), {u"1", u"1"});
  if (GetParam().solid) {
    EXPECT_TRUE(Contains(lines, GetParam().solid)) << GetParam().solid;
  } else {
    EXPECT_FALSE(Contains(lines, "se ")) << "a solid from points that are none";
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, HostileRequest, testing::ValuesIn(kRequestCases), CaseName);

// -- Hostile settings files --

// The 32 fixed lines of a settings file with the design values, with some
// replaced, then `tail`.
std::string SettingsFile(std::vector<std::pair<int, std::string>> replaced, const std::string& tail) {
  std::vector<std::string> lines = {"50",  "50",  "0",   "0",   "0",   "-1", "100", "100",
                                    "100", "100", "0",   "50",  "1",   "0",  "0",   "100",
                                    "100", "100", "100", "0",   "50",  "0",  "360", "1",
                                    "0",   "0",   "100", "1",   "50",  "0",  "0",   "0"};
  // Line numbers count from 1 and must lie in 1 to 32; {27, "7"} sets the remembered radius to 7.
  // `tail` supplies both lists, pens first, each as a count followed by its entries.
  for (const auto& [line, text] : replaced) lines[static_cast<size_t>(line - 1)] = text;
  return "\xEF\xBB\xBF" + Crlf(lines) + tail;
}

std::string ListLines(int count, const std::string& entry) {
  std::string text;
  text.reserve(static_cast<size_t>(count) * (entry.size() + 2));
  for (int i = 0; i < count; ++i) text += entry + "\r\n";
  return text;
}

struct SettingsCase {
  const char* name;
  std::string (*settings)();
  Args args;
  int pens;        // entries of the pen list afterwards, -1: not checked
  int parameters;  // entries of the parameter list afterwards, -1: not checked
};

// A count may claim more than the file holds. HugeListCount announces 2147483647 pens with three
// lines behind it: all three become pens, even the one meant as the next count, and nothing is
// left for the parameter list. AMillionListLines has a true count and must keep all its entries.
const SettingsCase kSettingsCases[] = {
    {"AMillionListLines",
     [] { return SettingsFile({}, "0\r\n1000000\r\n" + ListLines(1000000, "S=0 A=1")); },
     {u"1", u"2"}, 0, 1000000},
    {"NegativeListCount",
     [] { return SettingsFile({}, "-5\r\nC=3 F=0 S=0 W=25\r\n0\r\n"); }, {u"1", u"2"}, 0, 2},
    {"HugeListCount",
     [] { return SettingsFile({}, "2147483647\r\nC=3 F=0 S=0 W=25\r\n1\r\nS=0\r\n"); },
     {u"1", u"2"}, 3, 0},
    {"ListCountBeyondTheIntegers",
     [] { return SettingsFile({}, "99999999999\r\nC=3\r\n0\r\n"); }, {u"1", u"2"}, 0, 1},
    {"HugeFormPositions",
     [] { return SettingsFile({{1, "2147483647"}, {2, "-2147483648"}}, "0\r\n0\r\n"); },
     {u"1", u"2"}, 0, 0},
    {"ARememberedExtentOf1e300",
     [] { return SettingsFile({{32, "1e300"}}, "0\r\n0\r\n"); }, {u"6", u"2"}, 0, 0},
    {"RememberedValuesBeyondTheRange",
     [] { return SettingsFile({{27, "1.7976931348623157e308"}, {30, "1e309"}}, "0\r\n0\r\n"); },
     {u"7", u"2", u"1"}, 0, 0},
    {"EveryLineEmpty", [] { return std::string("\xEF\xBB\xBF") + ListLines(40, ""); },
     {u"1", u"2"}, -1, -1},
    {"BinaryGarbage", [] { return Garbage(1 << 14); }, {u"8", u"2", u"0"}, -1, -1},
};

class HostileSettings : public HostileRun, public testing::WithParamInterface<SettingsCase> {};

TEST_P(HostileSettings, RunAndLeaveAFileThatReadsBackAsItself) {
  const SettingsCase& c = GetParam();
  WriteBytes(Settings(), c.settings());
  WriteBytes(Request(), Crlf({"hp1 0 0", "hp2 3 4"}));
  RunForm(c.args);
  // The lists have to be counted here, before ExpectSettingsReadBackAsThemselves replaces the
  // form.
  if (c.pens >= 0) {
    EXPECT_EQ(form->ListBox1.Count(), c.pens);
  }
  if (c.parameters >= 0) {
    EXPECT_EQ(form->ListBox2.Count(), c.parameters);
  }
  for (const auto& line : AnswerLines(ReadBytes(Request()))) {
    for (const char* bad : {"NAN", "INF", "1.79769313486232E308"}) {
      EXPECT_EQ(line.find(bad), std::string::npos) << line;
    }
  }
  // A remembered extent of any size gives at most a full turn of pieces.
  EXPECT_LE(AnswerLines(ReadBytes(Request())).size(), 16u);
  ExpectSettingsReadBackAsThemselves();
}

INSTANTIATE_TEST_SUITE_P(Settings, HostileSettings, testing::ValuesIn(kSettingsCases), CaseName);

// The settings file as the user's editor saved it, its pen list holding one
// entry in Japanese: 赤い太線, "thick red line".
const std::string kRedLineUtf8 = "C=1 F=0 S=0 W=25 \xE8\xB5\xA4\xE3\x81\x84\xE5\xA4\xAA\xE7\xB7\x9A";
const std::string kRedLineCp932 = "C=1 F=0 S=0 W=25 \x90\xD4\x82\xA2\x91\xBE\x90\xFC";

struct EncodingCase {
  const char* name;
  std::string settings;
  bool kept;  // the file is never rewritten: it could not be decoded without loss
};

std::string WithoutSignature(const std::string& bytes) { return bytes.substr(3); }

const EncodingCase kEncodingCases[] = {
    {"Utf8WithoutSignature",
     WithoutSignature(SettingsFile({{27, "7"}}, "1\r\n" + kRedLineUtf8 + "\r\n0\r\n")), false},
    {"Utf8WithSignature", SettingsFile({{27, "7"}}, "1\r\n" + kRedLineUtf8 + "\r\n0\r\n"), false},
    {"Cp932", WithoutSignature(SettingsFile({{27, "7"}}, "1\r\n" + kRedLineCp932 + "\r\n0\r\n")),
     false},
    {"Utf16LittleEndian",
     Utf16Bytes(Utf8ToUtf16(WithoutSignature(
                                 SettingsFile({{27, "7"}}, "1\r\n" + kRedLineUtf8 + "\r\n0\r\n"))),
                             false),
     false},
    {"AnInvalidByteAfterTheSignature",
     SettingsFile({{27, "7"}}, "1\r\n" + kRedLineUtf8 + "\xFF\r\n0\r\n"), true},
    {"NeitherUtf8NorCp932",
     WithoutSignature(SettingsFile({{27, "7"}}, "1\r\n" + kRedLineCp932 + "\x82\r\n0\r\n")), true},
    {"Utf16WithALoneSurrogate",
     Utf16Bytes(u"50\r\n\xD800\r\n", false), true},
};

class HostileSettingsText : public HostileRun, public testing::WithParamInterface<EncodingCase> {};

TEST_P(HostileSettingsText, KeepsEveryCharacterOrKeepsTheFile) {
  const EncodingCase& c = GetParam();
  WriteBytes(Settings(), c.settings);
  WriteBytes(Request(), Crlf({"hp1 0 0", "hp2 3 4"}));
  RunForm({u"3", u"1"});  // remembers a radius of 5 in place of 7
  const std::string saved = ReadBytes(Settings());
  if (c.kept) {
    EXPECT_EQ(saved, c.settings);
    return;
  }
  ASSERT_EQ(form->ListBox1.Count(), 1);
  EXPECT_EQ(form->ListBox1.Items()[0], Utf8ToUtf16(kRedLineUtf8));
  EXPECT_NE(saved.find("\r\n" + kRedLineUtf8 + "\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos);
  ExpectSettingsReadBackAsThemselves();
}

INSTANTIATE_TEST_SUITE_P(Encodings, HostileSettingsText, testing::ValuesIn(kEncodingCases), CaseName);

// -- Hostile places --

const std::string kPlaceRequest = Crlf({"hk 0", "lg2", "ly5", "lc3", "hp1 0 0", "hp2 3 4"});
// The request has no lw line, so the answer has none either. A successful run also stores the
// radius 5 over the old 7, which lets the tests tell a saved settings file from an untouched one.
const std::string kPlaceAnswer = Crlf({"lg2", "ly5", "lc3", "se 0 0 5 1 0 0 6.28318530717959 100"});
// A settings file whose remembered radius the run above changes.
const std::string kOldSettings = SettingsFile({{27, "7"}}, "1\r\nC=3 F=0 S=0 W=25\r\n0\r\n");

using Perms = fs::perms;
constexpr Perms kReadOnly = Perms::owner_read | Perms::group_read | Perms::others_read;

class HostilePlace : public FormTest {
 protected:
  void SetUp() override {
    WriteBytes(Request(), kPlaceRequest);
    WriteBytes(Settings(), kOldSettings);
  }
  void Run() { RunForm({u"1", u"1"}); }
  // Replacing a file goes through a temporary one, and whatever the outcome it must not stay in
  // the folder.
  void ExpectNoStrays() {
    for (const auto& name : folder.Entries())
      EXPECT_TRUE(name == "JWC_TEMP.TXT" || name == "Tavik.dat") << "left behind: " << name;
  }
};

TEST_F(HostilePlace, AReadOnlyRequestIsReplacedByTheAnswer) {
  fs::permissions(Request(), kReadOnly);
  Run();
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
  ExpectNoStrays();
}

TEST_F(HostilePlace, ARequestThatIsAFolderStaysAFolder) {
  // SetUp has put a file there, which must go before a folder can take its name. No answer can be
  // written now, so the test checks that the folder survives.
  fs::remove(Request());
  fs::create_directory(Request());
  Run();
  EXPECT_TRUE(fs::is_directory(Request()));
  ExpectNoStrays();
}

TEST_F(HostilePlace, AReadOnlySettingsFileKeepsItsLists) {
  fs::permissions(Settings(), kReadOnly);
#ifdef _WIN32
  Run();
#else
  // The folder may be written, the file not.
  fs::permissions(folder.path(), Perms::all);
  fs::permissions(Request(), Perms::all);
  // On POSIX the right to replace a file comes from its folder, so a rename would succeed here in
  // spite of the read-only bits; the form has to respect the file's own permission. The run needs
  // another user because root is not bound by permission bits.
  const std::optional<bool> ran = AsOtherUser([&] {
    Run();
    return true;
  });
  // Put back before the skip below, so the folder is closed to others again whether or not the run
  // took place.
  fs::permissions(folder.path(), Perms::owner_all | Perms::group_read | Perms::group_exec |
                                     Perms::others_read | Perms::others_exec);
  if (!ran) GTEST_SKIP() << "no other user to run as";
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
#endif
  EXPECT_EQ(ReadBytes(Settings()), kOldSettings);
  ExpectNoStrays();
  fs::permissions(Settings(), Perms::owner_write, fs::perm_options::add);
}

// Memory runs out during the dialog (or anywhere in the run): no answer can
// be built, the request goes, and the settings file stays as it was.
TEST_F(HostilePlace, OutOfMemoryEndsAsAFailedAnswer) {
  view.User = [](TForm1&) { throw std::bad_alloc(); };
  RunForm({u"1", u"6"});
  EXPECT_TRUE(form->Closed());
  EXPECT_FALSE(fs::exists(Request()));
  EXPECT_EQ(ReadBytes(Settings()), kOldSettings);
  ExpectNoStrays();
}

// The host reads the request and the answer through a link, and the user
// keeps the settings file where the link leads: both are written through.
TEST_F(HostilePlace, LinksAreWrittenThrough) {
  ScratchFolder real;
  fs::rename(Request(), real / "request");
  fs::rename(Settings(), real / "settings");
  std::error_code error;
  fs::create_symlink(real / "request", Request(), error);
  if (!error) fs::create_symlink(real / "settings", Settings(), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  if (!fs::is_symlink(Request())) GTEST_SKIP() << "the link is not one";
  Run();
  EXPECT_TRUE(fs::is_symlink(Request()));
  EXPECT_TRUE(fs::is_symlink(Settings()));
  EXPECT_EQ(ReadBytes(real / "request"), kPlaceAnswer);
  EXPECT_NE(ReadBytes(real / "settings"), kOldSettings);
  EXPECT_NE(ReadBytes(real / "settings").find("\r\nC=3 F=0 S=0 W=25\r\n"), std::string::npos);
  EXPECT_EQ(real.Entries(), (std::vector<std::string>{"request", "settings"}));
}

TEST_F(HostilePlace, ASettingsFileThatIsAFolderStaysAFolder) {
  fs::remove(Settings());
  fs::create_directory(Settings());
  Run();
  EXPECT_TRUE(fs::is_directory(Settings()));
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
  ExpectNoStrays();
}

#ifndef _WIN32
TEST_F(HostilePlace, InAReadOnlyFolderTheAnswerOverwritesTheRequest) {
  fs::permissions(Request(), Perms::all);
  fs::permissions(Settings(), Perms::all);
  fs::permissions(folder.path(), Perms::owner_all | Perms::group_read | Perms::group_exec |
                                     Perms::others_read | Perms::others_exec);
  fs::permissions(folder.path(), Perms::owner_write, fs::perm_options::remove);
  const std::optional<bool> ran = AsOtherUser([&] {
    Run();
    return true;
  });
  fs::permissions(folder.path(), Perms::owner_write, fs::perm_options::add);
  if (!ran) GTEST_SKIP() << "no other user to run as";
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
  // The settings file is only ever replaced whole: without a temporary file
  // it keeps the old content.
  EXPECT_EQ(ReadBytes(Settings()), kOldSettings);
  ExpectNoStrays();
}

// A request that may not be read gets no answer built from nothing (layer
// group 0, layer 0, colour 1): it is removed, and the settings file stays.
TEST_F(HostilePlace, ARequestThatMayNotBeReadIsNeverAnswered) {
  fs::permissions(folder.path(), Perms::all);
  fs::permissions(Request(), Perms::owner_write | Perms::group_write | Perms::others_write);
  const std::optional<bool> ran = AsOtherUser([&] {
    Run();
    return true;
  });
  fs::permissions(folder.path(), Perms::owner_all);
  if (!ran) GTEST_SKIP() << "no other user to run as";
  EXPECT_FALSE(fs::exists(Request()));
  EXPECT_EQ(ReadBytes(Settings()), kOldSettings);
  ExpectNoStrays();
}

// A FIFO, or a link to one, where the settings file should be: the run does
// not wait for a writer, answers, and leaves it.
TEST_F(HostilePlace, ASettingsFifoIsNotWaitedFor) {
  for (const bool linked : {false, true}) {
    fs::remove(Settings());
    const fs::path fifo = linked ? folder / "fifo" : Settings();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    if (linked) fs::create_symlink(fifo, Settings());
    WriteBytes(Request(), kPlaceRequest);
    Run();
    EXPECT_EQ(fs::status(Settings()).type(), fs::file_type::fifo);
    EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
    fs::remove(folder / "fifo");
    form.reset();
  }
}
#else
// Another program holds the request open for longer than the read waits
// (about a second) and shares nothing: the request is never answered, and
// once it is let go the run removes it. On a machine so slow that the read's
// waits outlast the hold, the request is read and answered instead; never is
// it answered as if it were empty.
TEST_F(HostilePlace, ARequestHeldLongerThanTheReadWaitsIsNeverAnswered) {
  const HANDLE held = CreateFileW(Request().wstring().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CloseHandle(held);
  });
  Run();
  release.join();
  if (fs::exists(Request())) {
    EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer) << "answered without being read";
  } else {
    EXPECT_EQ(ReadBytes(Settings()), kOldSettings);
  }
  ExpectNoStrays();
}

// Held with sharing for longer than the rename is retried: the answer is
// written in place.
TEST_F(HostilePlace, ARequestHeldWithSharingTakesTheAnswerInPlace) {
  const HANDLE held = CreateFileW(Request().wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Run();
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
  ExpectNoStrays();
}

// Another program holds the request open without sharing for a moment.
TEST_F(HostilePlace, ARequestHeldOpenForAMomentIsAnsweredOnceReleased) {
  const HANDLE held = CreateFileW(Request().wstring().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CloseHandle(held);
  });
  Run();
  release.join();
  EXPECT_EQ(ReadBytes(Request()), kPlaceAnswer);
  ExpectNoStrays();
}
#endif

}  // namespace
