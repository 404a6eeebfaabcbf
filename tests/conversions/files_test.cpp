// Text files as lines in their encodings, atomic replacement, and the file
// tests. Every fixture lives in a fresh folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversions/files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Lines = std::vector<std::u16string>;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("tavik-files-" + std::to_string(seed()) + "-" +
                                           std::to_string(seed()));
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path At(const std::u16string& name) const { return folder_ / fs::path(name); }
  std::u16string Name(const std::u16string& name) const { return At(name).u16string(); }

  std::u16string WriteBytes(const std::u16string& name, const std::string& bytes) const {
    std::ofstream(At(name), std::ios::binary) << bytes;
    return Name(name);
  }
  std::string ReadBytes(const std::u16string& name) const {
    std::ifstream in(At(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The names in the test's folder.
  Lines Entries() const {
    Lines entries;
    for (const auto& entry : fs::directory_iterator(folder_))
      entries.push_back(entry.path().filename().u16string());
    return entries;
  }

  fs::path folder_;
};

struct LoadCase {
  const char* what;
  std::string bytes;
  TextEncoding encoding;
  Lines lines;
};

TEST_F(FilesTest, LoadTextLinesDetectsTheEncodingAndSplitsLines) {
  const LoadCase cases[] = {
      {"UTF-8 with signature", "\xEF\xBB\xBFhk 0\r\n\xE5\x86\x86\r\n", TextEncoding::Utf8, {u"hk 0", u"円"}},
      {"UTF-8 signature only", "\xEF\xBB\xBF", TextEncoding::Utf8, {}},
      {"UTF-8 with a bad byte", "\xEF\xBB\xBF" "a\xFF\r\nb", TextEncoding::Utf8, {u"a\uFFFD", u"b"}},
      {"UTF-8 emoji", "\xEF\xBB\xBF\xF0\x9F\x98\x80", TextEncoding::Utf8, {u"\U0001F600"}},
      // Without a signature the same bytes are CP932: E3 81 | 82 E3 | 81 84.
      {"UTF-8 without signature", "\xE3\x81\x82\xE3\x81\x84", TextEncoding::Ansi, {u"\u7E3A\u3085\uFF1E"}},
      {"CP932", "\x89\x7E\x82\xA0\r\n\xB1\x83\x5C", TextEncoding::Ansi, {u"円あ", u"ｱソ"}},
      {"CP932 stray lead byte before LF", "a\x82\nb\n", TextEncoding::Ansi, {u"a\uFFFD", u"b"}},
      {"UTF-16 LE", "\xFF\xFE" "h\0k\0\r\0\n\0\x86\x51" "a\0"s, TextEncoding::Utf16LE, {u"hk", u"円a"}},
      {"UTF-16 BE", "\xFE\xFF\0h\0k\0\r\0\n\x51\x86\0a"s, TextEncoding::Utf16BE, {u"hk", u"円a"}},
      {"UTF-16 LE pair", "\xFF\xFE\x3D\xD8\x00\xDE\n\0"s, TextEncoding::Utf16LE, {u"\U0001F600"}},
      {"UTF-16 LE signature only", "\xFF\xFE", TextEncoding::Utf16LE, {}},
      {"empty file", "", TextEncoding::Ansi, {}},
      {"CR LF", "a\r\nb\r\n", TextEncoding::Ansi, {u"a", u"b"}},
      {"LF", "a\nb\n", TextEncoding::Ansi, {u"a", u"b"}},
      {"CR", "a\rb\r", TextEncoding::Ansi, {u"a", u"b"}},
      {"mixed", "a\r\nb\nc\rd", TextEncoding::Ansi, {u"a", u"b", u"c", u"d"}},
      {"no final line end", "a\r\nb", TextEncoding::Ansi, {u"a", u"b"}},
      {"one line end", "\r\n", TextEncoding::Ansi, {u""}},
      {"empty lines", "a\n\n\nb", TextEncoding::Ansi, {u"a", u"", u"", u"b"}},
      {"LF CR is two ends", "a\n\rb", TextEncoding::Ansi, {u"a", u"", u"b"}},
      {"CR CR LF", "a\r\r\nb", TextEncoding::Ansi, {u"a", u"", u"b"}},
      {"empty last line", "a\n\n", TextEncoding::Ansi, {u"a", u""}},
      {"spaces kept", " a \t\r\n", TextEncoding::Ansi, {u" a \t"}},
  };
  for (const auto& c : cases) {
    const std::optional<TextFile> file = LoadTextLines(WriteBytes(u"in.txt", c.bytes));
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ(file->encoding, c.encoding) << c.what;
    EXPECT_EQ(file->lines, c.lines) << c.what;
  }
}

TEST_F(FilesTest, LoadTextLinesGivesNothingForAMissingFileOrAFolder) {
  EXPECT_FALSE(LoadTextLines(Name(u"missing.txt")));
  EXPECT_FALSE(LoadTextLines(Name(u"no folder/missing.txt")));
  EXPECT_FALSE(LoadTextLines(folder_.u16string()));
  EXPECT_FALSE(LoadTextLines(u""));
}

struct SaveCase {
  const char* what;
  Lines lines;
  TextEncoding encoding;
  std::string bytes;
  Lines readBack;
};

TEST_F(FilesTest, SaveTextLinesWritesExactBytesThatReadBack) {
  const SaveCase cases[] = {
      {"UTF-8", {u"hq", u"円ソリッド", u"\U0001F600"}, TextEncoding::Utf8,
       "\xEF\xBB\xBFhq\r\n\xE5\x86\x86\xE3\x82\xBD\xE3\x83\xAA\xE3\x83\x83\xE3\x83\x89\r\n"
       "\xF0\x9F\x98\x80\r\n",
       {u"hq", u"円ソリッド", u"\U0001F600"}},
      {"CP932", {u"hq", u"円ｱ\\~", u"ソ"}, TextEncoding::Ansi, "hq\r\n\x89\x7E\xB1\\~\r\n\x83\x5C\r\n",
       {u"hq", u"円ｱ\\~", u"ソ"}},
      {"CP932 cannot hold these", {u"café", u"a\U0001F600b"}, TextEncoding::Ansi, "caf?\r\na?b\r\n",
       {u"caf?", u"a?b"}},
      {"empty lines", {u"", u"a", u""}, TextEncoding::Ansi, "\r\na\r\n\r\n", {u"", u"a", u""}},
      {"no lines in UTF-8", {}, TextEncoding::Utf8, "\xEF\xBB\xBF", {}},
      {"no lines in CP932", {}, TextEncoding::Ansi, "", {}},
  };
  for (const auto& c : cases) {
    const std::u16string name = Name(u"out.txt");
    ASSERT_TRUE(SaveTextLines(name, c.lines, c.encoding)) << c.what;
    EXPECT_EQ(ReadBytes(u"out.txt"), c.bytes) << c.what;
    const std::optional<TextFile> file = LoadTextLines(name);
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ(file->lines, c.readBack) << c.what;
    EXPECT_EQ(file->encoding, c.encoding) << c.what;
  }
}

TEST_F(FilesTest, SaveTextLinesReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "an old and much longer content\r\n");
  ASSERT_TRUE(SaveTextLines(name, {u"hq"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_EQ(Entries(), Lines{u"JWC_TEMP.TXT"});
}

TEST_F(FilesTest, SaveTextLinesIntoAMissingFolderFailsAndLeavesNothing) {
  EXPECT_FALSE(SaveTextLines(Name(u"missing/out.txt"), {u"hq"}, TextEncoding::Utf8));
  EXPECT_FALSE(fs::exists(At(u"missing")));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, SaveTextLinesOverAFolderFailsAndLeavesTheFolder) {
  fs::create_directory(At(u"target"));
  WriteBytes(u"target/keep.txt", "kept");
  EXPECT_FALSE(SaveTextLines(Name(u"target"), {u"hq"}, TextEncoding::Ansi));
  ASSERT_TRUE(fs::is_directory(At(u"target")));
  EXPECT_EQ(ReadBytes(u"target/keep.txt"), "kept");
  EXPECT_EQ(Entries(), Lines{u"target"});
}

TEST_F(FilesTest, SaveTextLinesRefusesEmptyAndCutShortNames) {
  const std::u16string cutShort = Name(u"out.txt") + u"\0.bak"s;
  EXPECT_FALSE(SaveTextLines(u"", {u"hq"}, TextEncoding::Ansi));
  EXPECT_FALSE(SaveTextLines(cutShort, {u"hq"}, TextEncoding::Ansi));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, JapaneseFileNames) {
  const std::u16string name = Name(u"円ソリッド.dat");
  ASSERT_TRUE(SaveTextLines(name, {u"1"}, TextEncoding::Utf8));
  EXPECT_TRUE(FileExistsSafe(name));
  EXPECT_TRUE(fs::is_regular_file(At(u"円ソリッド.dat")));
  const std::optional<TextFile> file = LoadTextLines(name);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->lines, Lines{u"1"});
  EXPECT_TRUE(DeleteFileSafe(name));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, FileExistsSafeOnlyForFiles) {
  const std::u16string file = WriteBytes(u"a.txt", "a");
  fs::create_directory(At(u"sub"));
  EXPECT_TRUE(FileExistsSafe(file));
  EXPECT_TRUE(FileExistsSafe(WriteBytes(u"empty.txt", "")));
  EXPECT_FALSE(FileExistsSafe(Name(u"sub")));
  EXPECT_FALSE(FileExistsSafe(folder_.u16string()));
  EXPECT_FALSE(FileExistsSafe(Name(u"missing.txt")));
  EXPECT_FALSE(FileExistsSafe(Name(u"missing/a.txt")));
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_FALSE(FileExistsSafe(file + u"\0"s));
}

TEST_F(FilesTest, FileExistsSafeFollowsSymbolicLinks) {
  const std::u16string file = WriteBytes(u"a.txt", "a");
  fs::create_directory(At(u"sub"));
  std::error_code error;
  fs::create_symlink(At(u"a.txt"), At(u"to-file"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink(At(u"missing.txt"), At(u"dangling"), error);
  fs::create_directory_symlink(At(u"sub"), At(u"to-folder"), error);
  EXPECT_TRUE(FileExistsSafe(Name(u"to-file")));
  EXPECT_FALSE(FileExistsSafe(Name(u"dangling")));
  EXPECT_FALSE(FileExistsSafe(Name(u"to-folder")));
  EXPECT_TRUE(FileExistsSafe(file));
}

enum class Fixture { None, File, Folder };

struct DeleteCase {
  const char* what;
  Fixture fixture;    // what stands at "x" before
  std::u16string name;  // what is deleted: "x" with a prefix and suffix
  bool result;
  bool xRemains;
};

TEST_F(FilesTest, DeleteFileSafeDeletesFilesOnly) {
  const DeleteCase cases[] = {
      {"a file", Fixture::File, u"x", true, false},
      {"a missing file", Fixture::None, u"x", false, false},
      {"a folder", Fixture::Folder, u"x", false, true},
      {"a file in a missing folder", Fixture::None, u"missing/x", false, false},
      {"a name cut short by NUL", Fixture::File, u"x\0.bak"s, false, true},
  };
  for (const auto& c : cases) {
    if (c.fixture == Fixture::File) WriteBytes(u"x", "x");
    if (c.fixture == Fixture::Folder) fs::create_directory(At(u"x"));
    EXPECT_EQ(DeleteFileSafe(folder_.u16string() + u"/" + c.name), c.result) << c.what;
    EXPECT_EQ(fs::exists(At(u"x")), c.xRemains) << c.what;
    fs::remove_all(At(u"x"));
  }
  EXPECT_FALSE(DeleteFileSafe(u""));
}

TEST(ExecutablePath, NamesTheRunningTestExecutable) {
  const std::u16string path = ExecutablePath();
  const fs::path exe(path);
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_EQ(exe.stem().u16string(), u"conversions_tests");
#ifdef _WIN32
  EXPECT_EQ(exe.extension().u16string(), u".exe");
#endif
  EXPECT_TRUE(FileExistsSafe(path));
}

}  // namespace
