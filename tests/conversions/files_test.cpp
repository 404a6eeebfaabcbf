// Text files as lines in their encodings, atomic replacement, and the file
// tests. Every fixture lives in a fresh folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversions/files.h"
#include "conversions/platform.h"
#include "conversions/other_user.h"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Lines = std::vector<std::u16string>;

// `size` bytes that differ from place to place, eight at a time by
// SplitMix64: the files here hold 18 MB, which a draw per byte from
// std::mt19937 took longer to make than the reads take to test.
std::string RandomBytes(size_t size, uint64_t seed) {
  // The buffer has its final size from the start, so the loop only fills it in place; for a size
  // of 0 the loop does not run and the string is empty.
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; i += 8) {
    // The seed is the function's own copy and moves on by a constant for each block, so the same
    // seed gives the same bytes again and a failing case can be repeated.
    uint64_t z = seed += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    // The last block may be short: min() keeps the copy inside the string. A size of 1 takes one
    // byte of z, and a size of 12 takes eight and then four.
    std::memcpy(bytes.data() + i, &z, std::min<size_t>(8, size - i));
  }
  return bytes;
}

// Gives each test a folder of its own: GoogleTest makes a new fixture object for each test, runs
// SetUp before it and TearDown after it, also when an assertion failed. The helpers take names
// relative to that folder, and a name with a slash reaches into a subfolder that the test has
// made.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Two draws make up the name, so that test processes running at the same time do not meet in
    // one folder.
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("tavik-files-" + std::to_string(seed()) + "-" +
                                           std::to_string(seed()));
    // create_directory gives false for a folder that is already there, so a clash of names stops
    // the test here instead of mixing two tests' files.
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override {
    // With an error code remove_all does not throw: a file that cannot be deleted leaves the
    // folder behind but does not fail the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path At(const std::u16string& name) const { return folder_ / fs::path(name); }
  // The same place as At(), as the UTF-16 string that the functions under test take.
  std::u16string Name(const std::u16string& name) const { return At(name).u16string(); }

  std::u16string WriteBytes(const std::u16string& name, const std::string& bytes) const {
    // Binary mode keeps CR LF and NUL as they are given. An existing file is emptied first, so
    // cases can reuse one name, and the temporary stream is closed at the end of this statement,
    // so the bytes are in the file before the name is returned.
    std::ofstream(At(name), std::ios::binary) << bytes;
    return Name(name);
  }
  std::string ReadBytes(const std::u16string& name) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file; a test
    // that must tell them apart asks fs::exists.
    std::ifstream in(At(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The names in the test's folder.
  Lines Entries() const {
    Lines entries;
    // The order of a directory_iterator is unspecified and it does not enter subfolders. The tests
    // therefore compare with one name at most, or look only at the count.
    for (const auto& entry : fs::directory_iterator(folder_))
      entries.push_back(entry.path().filename().u16string());
    return entries;
  }

  fs::path folder_;
};

// One file's bytes and what loading them must give. Bytes that hold a NUL need the s suffix, since
// a plain literal would end at the first NUL when it becomes a std::string.
struct LoadCase {
  const char* what;
  std::string bytes;
  TextEncoding encoding;
  Lines lines;
};

TEST_F(FilesTest, LoadTextLinesDetectsTheEncodingAndSplitsLines) {
  // Some literals are cut in two, as in "\xBF" "a": a hex escape takes every hex digit that
  // follows, so the letter a would become part of the byte. In the UTF-16 LE pair, 3D D8 is the
  // unit D83D and 00 DE is DE00, which together make U+1F600. A final line end closes the last
  // line and opens no new one: "a\n\n" is two lines, "a\n\nb" would be three.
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
    // A fatal check, because the lines below dereference the optional.
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ(file->encoding, c.encoding) << c.what;
    EXPECT_EQ(file->lines, c.lines) << c.what;
  }
}

// Like LoadCase, with `lossless` added: false where decoding had to replace or drop something, so
// that writing the lines back would not restore the file.
struct EditedCase {
  const char* what;
  std::string bytes;
  TextEncoding encoding;
  Lines lines;
  bool lossless;
};

// The settings file's rule: the signature, then valid UTF-8, then the ANSI
// code page; and whether the text can be written back without a loss.
TEST(DecodeEditedTextFile, SignatureThenValidUtf8ThenTheCodePage) {
  // Two cases lose in different ways. The odd length, FF FE 61 00 62, gives the unit 0061 and then
  // half a unit, which is dropped. The lone surrogate D83D stays in the line as it is, yet the
  // text still counts as lossy.
  const EditedCase cases[] = {
      {"UTF-8 without signature", "W=25 \xE8\xB5\xA4\xE3\x81\x84\r\n", TextEncoding::Utf8,
       {u"W=25 赤い"}, true},
      {"UTF-8 with signature", "\xEF\xBB\xBF\xE8\xB5\xA4\r\n", TextEncoding::Utf8, {u"赤"}, true},
      {"ASCII is the same either way", "C=3 F=0\r\n", TextEncoding::Utf8, {u"C=3 F=0"}, true},
      {"a U+FFFD the file holds", "\xEF\xBF\xBD", TextEncoding::Utf8, {u"\uFFFD"}, true},
      // 赤い太線 and half-width katakana in CP932: 90 and 82 only continue a
      // character in UTF-8, B1 too.
      {"CP932", "W=25 \x90\xD4\x82\xA2\x91\xBE\x90\xFC\r\n\xB1\xB2", TextEncoding::Ansi,
       {u"W=25 赤い太線", u"ｱｲ"}, true},
      // The rule's limit: two kanji whose bytes line up into UTF-8 (E8 9F 8B
      // is U+87CB, and 41 is A) read as UTF-8.
      {"CP932 that is valid UTF-8", "\xE8\x9F\x8B\x41", TextEncoding::Utf8, {u"\u87CBA"}, true},
      {"neither UTF-8 nor CP932", "a\x82\r\nb", TextEncoding::Ansi, {u"a\uFFFD", u"b"}, false},
      {"a bad byte after the UTF-8 signature", "\xEF\xBB\xBF" "a\xFF", TextEncoding::Utf8,
       {u"a\uFFFD"}, false},
      {"UTF-16 LE", "\xFF\xFE\x64\x8D\r\0\n\0"s, TextEncoding::Utf16LE, {u"赤"}, true},
      {"UTF-16 BE", "\xFE\xFF\x8D\x64"s, TextEncoding::Utf16BE, {u"赤"}, true},
      {"UTF-16 of an odd length", "\xFF\xFE" "a\0b"s, TextEncoding::Utf16LE, {u"a"}, false},
      {"UTF-16 with a lone surrogate", "\xFF\xFE\x3D\xD8" "a\0"s, TextEncoding::Utf16LE,
       {u"\xD83D" u"a"}, false},
      {"empty", "", TextEncoding::Utf8, {}, true},
  };
  for (const auto& c : cases) {
    const TextFile file = DecodeEditedTextFile(c.bytes);
    EXPECT_EQ(file.encoding, c.encoding) << c.what;
    EXPECT_EQ(file.lines, c.lines) << c.what;
    EXPECT_EQ(file.lossless, c.lossless) << c.what;
  }
  // The request keeps the signature's rule: without one, the code page.
  EXPECT_EQ(DecodeTextFile("\xE8\xB5\xA4").encoding, TextEncoding::Ansi);
  // FF can stand nowhere in UTF-8, so after the signature it must be replaced and the text is
  // lossy. 90 D4 in the next check is 赤 in CP932, so nothing is lost there.
  EXPECT_FALSE(DecodeTextFile("\xEF\xBB\xBF\xFF").lossless);
  EXPECT_TRUE(DecodeTextFile("\x90\xD4").lossless);
}

TEST_F(FilesTest, LoadTextLinesGivesNothingForAMissingFileOrAFolder) {
  EXPECT_FALSE(LoadTextLines(Name(u"missing.txt")));
  EXPECT_FALSE(LoadTextLines(Name(u"no folder/missing.txt")));
  // Some systems let a folder be opened like a file, so an open that succeeds is not enough to say
  // that there is text.
  EXPECT_FALSE(LoadTextLines(folder_.u16string()));
  EXPECT_FALSE(LoadTextLines(u""));
}

// `readBack` stands apart from `lines` because the code page may not hold all of the text: café is
// written as "caf?" and can only come back as that.
struct SaveCase {
  const char* what;
  Lines lines;
  TextEncoding encoding;
  std::string bytes;
  Lines readBack;
};

// Every line is ended by CR LF, the last one too, so the lines "", "a", "" become three line ends
// and read back as three lines. UTF-8 gets its signature even with no lines at all, and by it the
// loader finds the encoding again.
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
    // All cases save to one name, so each one after the first also replaces the file of the case
    // before. The last case must leave a file of no bytes where a signature stood.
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
  // The old content is longer than the four bytes that replace it, so a save that wrote over it
  // without shortening the file would leave a tail to be seen.
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "an old and much longer content\r\n");
  ASSERT_TRUE(SaveTextLines(name, {u"hq"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_EQ(Entries(), Lines{u"JWC_TEMP.TXT"});
}

TEST_F(FilesTest, SaveTextLinesIntoAMissingFolderFailsAndLeavesNothing) {
  EXPECT_FALSE(SaveTextLines(Name(u"missing/out.txt"), {u"hq"}, TextEncoding::Utf8));
  // The save must not make the missing folder itself.
  EXPECT_FALSE(fs::exists(At(u"missing")));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, SaveTextLinesOverAFolderFailsAndLeavesTheFolder) {
  fs::create_directory(At(u"target"));
  // A file inside shows that the folder is the same one afterwards, not one removed and made
  // again.
  WriteBytes(u"target/keep.txt", "kept");
  EXPECT_FALSE(SaveTextLines(Name(u"target"), {u"hq"}, TextEncoding::Ansi));
  ASSERT_TRUE(fs::is_directory(At(u"target")));
  EXPECT_EQ(ReadBytes(u"target/keep.txt"), "kept");
  EXPECT_EQ(Entries(), Lines{u"target"});
}

TEST_F(FilesTest, SaveTextLinesRefusesEmptyAndCutShortNames) {
  // The name goes on after a NUL. A system call that takes a C string would stop there and write
  // to out.txt, so the name has to be refused before it gets that far; the empty folder at the end
  // shows that no such file was made.
  const std::u16string cutShort = Name(u"out.txt") + u"\0.bak"s;
  EXPECT_FALSE(SaveTextLines(u"", {u"hq"}, TextEncoding::Ansi));
  EXPECT_FALSE(SaveTextLines(cutShort, {u"hq"}, TextEncoding::Ansi));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, JapaneseFileNames) {
  const std::u16string name = Name(u"円ソリッド.dat");
  ASSERT_TRUE(SaveTextLines(name, {u"1"}, TextEncoding::Utf8));
  EXPECT_TRUE(FileExistsSafe(name));
  // Asks the standard library as well, so the check does not rest only on the functions under test
  // agreeing with each other about the name.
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
  // A file of no bytes is still a file.
  EXPECT_TRUE(FileExistsSafe(WriteBytes(u"empty.txt", "")));
  EXPECT_FALSE(FileExistsSafe(Name(u"sub")));
  EXPECT_FALSE(FileExistsSafe(folder_.u16string()));
  EXPECT_FALSE(FileExistsSafe(Name(u"missing.txt")));
  EXPECT_FALSE(FileExistsSafe(Name(u"missing/a.txt")));
  EXPECT_FALSE(FileExistsSafe(u""));
  // Cut at the NUL, this would be the name of the file that exists; the whole name is the name of
  // no file.
  EXPECT_FALSE(FileExistsSafe(file + u"\0"s));
}

TEST_F(FilesTest, FileExistsSafeFollowsSymbolicLinks) {
  const std::u16string file = WriteBytes(u"a.txt", "a");
  fs::create_directory(At(u"sub"));
  std::error_code error;
  // The first link also finds out whether links may be made here at all: Windows, for one, can
  // refuse them to an ordinary user.
  fs::create_symlink(At(u"a.txt"), At(u"to-file"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink(At(u"missing.txt"), At(u"dangling"), error);
  fs::create_directory_symlink(At(u"sub"), At(u"to-folder"), error);
  EXPECT_TRUE(FileExistsSafe(Name(u"to-file")));
  // The answer is about what the link leads to: nothing here, and a folder in the next check, so
  // neither counts as a file.
  EXPECT_FALSE(FileExistsSafe(Name(u"dangling")));
  EXPECT_FALSE(FileExistsSafe(Name(u"to-folder")));
  EXPECT_TRUE(FileExistsSafe(file));
}

// What a case puts at "x" before the deletion; None leaves the place empty.
enum class Fixture { None, File, Folder };

// `result` is what DeleteFileSafe returns and `xRemains` is whether anything stands at "x"
// afterwards. Both are needed: a missing file and a folder both give false, but only the folder is
// still there.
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
    // Deleting a file that is not there gives false, unlike DiscardFile, which gives true for a
    // file already gone. In the NUL case "x" must remain, although the name up to the NUL is
    // exactly that file's.
    EXPECT_EQ(DeleteFileSafe(folder_.u16string() + u"/" + c.name), c.result) << c.what;
    EXPECT_EQ(fs::exists(At(u"x")), c.xRemains) << c.what;
    // Clears the place for the next case, whether a file, a folder or nothing is left; remove_all
    // takes a missing path without an error.
    fs::remove_all(At(u"x"));
  }
  EXPECT_FALSE(DeleteFileSafe(u""));
}

// -- Reading with a status, and saving the host's answer --

TEST_F(FilesTest, ReadFileWithStatusTellsMissingFromUnreadable) {
  // Missing covers a missing file, a missing parent folder and the empty name. Unreadable means
  // that something stands there but gives no bytes, as the folder does.
  WriteBytes(u"a.txt", "abc");
  fs::create_directory(At(u"sub"));
  const FileBytes read = ReadFileWithStatus(Name(u"a.txt"));
  EXPECT_EQ(read.status, ReadStatus::Read);
  EXPECT_EQ(read.bytes, "abc");
  EXPECT_EQ(ReadFileWithStatus(Name(u"missing.txt")).status, ReadStatus::Missing);
  EXPECT_EQ(ReadFileWithStatus(Name(u"missing/a.txt")).status, ReadStatus::Missing);
  EXPECT_EQ(ReadFileWithStatus(Name(u"sub")).status, ReadStatus::Unreadable);
  EXPECT_EQ(ReadFileWithStatus(u"").status, ReadStatus::Missing);
}

// A file is handed over a block at a time: every byte in order, none twice,
// in pieces no larger than asked, whatever the sizes of the file, the blocks
// and the pieces.
TEST_F(FilesTest, ReadFileInPiecesHandsOverEveryByteOnceInOrder) {
  // The sizes lie at and one byte to either side of powers of two, where an error in joining
  // blocks would lose or repeat a byte. The 9 MiB case, 9449529 bytes in pieces of 1000003, has
  // pieces that do not line up with any power of two, and the last case asks for a piece larger
  // than the whole file.
  const struct {
    size_t bytes, piece;
  } cases[] = {
      {0, 256},
      {1, 256},
      {65536, 100},
      {(size_t{1} << 18) - 1, size_t{1} << 18},
      {size_t{1} << 18, size_t{1} << 18},
      {(size_t{1} << 18) + 1, size_t{1} << 18},
      {(size_t{1} << 20) - 1, size_t{1} << 18},
      {size_t{1} << 20, size_t{1} << 18},
      {(size_t{4} << 20) + 1, size_t{1} << 18},
      {(size_t{9} << 20) + 12345, 1000003},
      {(size_t{3} << 20) + 7, size_t{16} << 20},
  };
  uint64_t seed = 5;
  for (const auto& c : cases) {
    // A new seed for each case gives other bytes as well as another size, so content left from the
    // case before cannot pass for the right one.
    const std::string bytes = RandomBytes(c.bytes, seed++);
    const std::u16string name = WriteBytes(u"big.bin", bytes);
    std::string read;
    size_t largest = 0, empty = 0;
    const FileBytes file = ReadFileInPieces(name, c.piece, [&](std::string_view piece) {
      read.append(piece);
      largest = std::max(largest, piece.size());
      // Counts the pieces of no bytes. It must stay 0, so for the empty file the callback may not
      // be called at all.
      empty += piece.empty();
    });
    EXPECT_EQ(file.status, ReadStatus::Read) << c.bytes;
    // Compares inside EXPECT_TRUE because a failing EXPECT_EQ would print both strings, which are
    // megabytes long.
    EXPECT_TRUE(read == bytes) << c.bytes << " bytes in pieces of " << c.piece;
    EXPECT_LE(largest, c.piece) << c.bytes;
    EXPECT_EQ(empty, 0u) << c.bytes;
  }
}

TEST_F(FilesTest, AReplacedFileHasAnotherIdentity) {
  const std::u16string name = WriteBytes(u"a.txt", "old");
  const FileIdentity before = ReadFileWithStatus(name).identity;
  // Reading must not change the identity; otherwise a request could not be recognised later by the
  // identity taken when it was read.
  EXPECT_EQ(ReadFileWithStatus(name).identity, before);
  ASSERT_EQ(ReplaceFileBytes(name, "new"), ReplaceResult::Replaced);
  const FileBytes after = ReadFileWithStatus(name);
  EXPECT_EQ(after.bytes, "new");
  // The new content stands in another file under the same name. Writing into the old file would
  // have kept its identity.
  EXPECT_NE(after.identity, before);
}

// What stands at JWC_TEMP.TXT when the answer is saved, and who may write in
// the folder.
enum class Place {
  Request,            // the request that was read
  ReadOnlyRequest,    // the same, made read-only
  NoRequest,          // no file was there
  OtherRunsAnswer,    // another run replaced the request after it was read
  Folder,             // a folder of that name
};

// One situation and its outcome. `result` is true exactly in the rows where the complete answer
// stands at the name afterwards; `after` is not looked at for Place::Folder, where the folder
// itself is checked.
struct AnswerCase {
  const char* what;
  Place place;
  bool folderReadOnly;  // no new file may be made in the folder
  bool result;
  const char* after;    // JWC_TEMP.TXT afterwards; nullptr: absent or empty
};

// Runs the test once for each AnswerCase, with the FilesTest folder made anew each time, so the
// permissions set by one case do not reach the next.
class SaveAnswerTest : public FilesTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveAnswerTest, EndsWithTheAnswerOrNothingButNeverTheRequest) {
  const AnswerCase& c = GetParam();
  const std::u16string name = Name(u"JWC_TEMP.TXT");
  // Stays empty where no request was read, for NoRequest and Folder, and is passed to
  // SaveAnswerBytes like that.
  std::optional<FileIdentity> request;
  if (c.place == Place::Folder) {
    fs::create_directory(At(u"JWC_TEMP.TXT"));
  } else if (c.place != Place::NoRequest) {
    // Taken before the other run's file is put in place below, so in that case it names a file
    // that no longer stands at JWC_TEMP.TXT.
    request = ReadFileWithStatus(WriteBytes(u"JWC_TEMP.TXT", "hk 0\r\nhp1 0 0\r\n")).identity;
  }
  if (c.place == Place::OtherRunsAnswer) {
    // The other answer is made under its own name and then renamed over the request. Writing it
    // into JWC_TEMP.TXT directly would keep the file and so its identity, and the case would no
    // longer differ from an ordinary request. The rename also takes other.tmp away, which the
    // check for leftovers below needs.
    WriteBytes(u"other.tmp", "other\r\n");
    fs::rename(At(u"other.tmp"), At(u"JWC_TEMP.TXT"));
  }
  if (c.place == Place::ReadOnlyRequest || c.place == Place::OtherRunsAnswer)
    fs::permissions(At(u"JWC_TEMP.TXT"), fs::perms::owner_read | fs::perms::group_read |
                                             fs::perms::others_read);
  // The request the host wrote may be written by anyone; the folder is the
  // test user's.
  if (c.place == Place::Request) fs::permissions(At(u"JWC_TEMP.TXT"), fs::perms::all);

  bool saved = false;
  if (c.folderReadOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "a read-only folder still takes new files on Windows";
#else
    // Everyone may list and enter the folder; the next call takes away the owner's write
    // permission too, which leaves r-xr-xr-x, so files in it can be neither added nor removed by a
    // user bound by these permissions.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    const std::optional<bool> result =
        AsOtherUser([&] { return SaveAnswerBytes(name, "hq\r\n", request); });
    // Comes before the skip below, which leaves the test at once: TearDown needs the write
    // permission to empty the folder.
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    if (!result) GTEST_SKIP() << "no other user to run as";
    saved = *result;
#endif
  } else {
    saved = SaveAnswerBytes(name, "hq\r\n", request);
  }
  EXPECT_EQ(saved, c.result);
  if (c.place == Place::Folder) {
    EXPECT_TRUE(fs::is_directory(At(u"JWC_TEMP.TXT")));
  } else if (c.after) {
    EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), c.after);
  } else {
    // Only the read-only folder without a request gets here. An empty file is accepted like an
    // absent one, since neither can be taken for an answer or a request.
    EXPECT_TRUE(!fs::exists(At(u"JWC_TEMP.TXT")) || fs::file_size(At(u"JWC_TEMP.TXT")) == 0);
  }
  Lines entries = Entries();
  // With the expected name taken out, whatever is left is a temporary file that the save did not
  // clean up.
  std::erase(entries, u"JWC_TEMP.TXT");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(entries.empty()) << "left behind: " << fs::path(entries.front()).string();
}

// Where the folder takes new files, even another run's answer is replaced, because the whole file
// is exchanged. In a read-only folder only writing into the file itself remains, which succeeds
// just for the writable request. The fields after the description are the place, whether the
// folder is read-only, the result and the content afterwards.
const AnswerCase kAnswerCases[] = {
    {"request replaced", Place::Request, false, true, "hq\r\n"},
    {"read-only request replaced", Place::ReadOnlyRequest, false, true, "hq\r\n"},
    {"no request: the answer is made", Place::NoRequest, false, true, "hq\r\n"},
    {"another run's answer is replaced by a complete one", Place::OtherRunsAnswer, false, true,
     "hq\r\n"},
    {"a folder in the way is left", Place::Folder, false, false, nullptr},
    // No temporary file can be made beside a writable request: in place.
    {"read-only folder: overwritten in place", Place::Request, true, true, "hq\r\n"},
    // Nothing at all can be written: the request cannot be made the answer,
    // nor removed; that is the one case where it stays.
    {"read-only folder and request", Place::ReadOnlyRequest, true, false, "hk 0\r\nhp1 0 0\r\n"},
    {"read-only folder, no request", Place::NoRequest, true, false, nullptr},
    // The file in place is not the request this run read: it is left alone.
    {"read-only folder, another run's answer", Place::OtherRunsAnswer, true, false, "other\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Places, SaveAnswerTest, testing::ValuesIn(kAnswerCases));

// The opposite of the read-only request above, which is replaced: for SaveTextLines a read-only
// file is one to keep, and the save has to fail without touching it or leaving a temporary file.
TEST_F(FilesTest, ASettingsFileMadeReadOnlyKeepsItsContent) {
  const std::u16string name = WriteBytes(u"Tavik.dat", "lists\r\n");
  fs::permissions(At(u"Tavik.dat"), fs::perms::owner_write | fs::perms::group_write |
                                        fs::perms::others_write,
                  fs::perm_options::remove);
#ifndef _WIN32
  const std::optional<bool> saved = AsOtherUser([&] {
    return SaveTextLines(name, {u"defaults"}, TextEncoding::Utf8);
  });
  if (!saved) GTEST_SKIP() << "no other user to run as";
  EXPECT_FALSE(*saved);
#else
  EXPECT_FALSE(SaveTextLines(name, {u"defaults"}, TextEncoding::Utf8));
#endif
  EXPECT_EQ(ReadBytes(u"Tavik.dat"), "lists\r\n");
  EXPECT_EQ(Entries(), Lines{u"Tavik.dat"});
  // Gives the write permission back before TearDown, because Windows can refuse to delete a
  // read-only file.
  fs::permissions(At(u"Tavik.dat"), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FilesTest, DiscardFileRemovesOnlyTheFileThatWasRead) {
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "request");
  const FileIdentity request = ReadFileWithStatus(name).identity;
  WriteBytes(u"other", "other");
  const FileIdentity other = ReadFileWithStatus(Name(u"other")).identity;
  // The identity is a valid one but belongs to the file "other", so the file at `name` must stay
  // and the result is false. With its own identity it is removed.
  EXPECT_FALSE(DiscardFile(name, other));
  EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), "request");
  EXPECT_TRUE(DiscardFile(name, request));
  EXPECT_FALSE(fs::exists(At(u"JWC_TEMP.TXT")));
  EXPECT_TRUE(DiscardFile(name, request));  // gone already
}

TEST_F(FilesTest, IdentifyFileNamesTheFileWithoutReadingIt) {
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "request");
  // Both ways must give equal identities, because callers compare one taken by reading with one
  // taken without.
  EXPECT_EQ(IdentifyFile(name), ReadFileWithStatus(name).identity);
  EXPECT_FALSE(IdentifyFile(Name(u"missing")));
  EXPECT_FALSE(IdentifyFile(folder_.u16string()));
  EXPECT_FALSE(IdentifyFile(u""));
}

// Through a symbolic link, the file at its end is replaced and the link
// stays: the host and the user read through it.
TEST_F(FilesTest, ALinkIsWrittenThrough) {
  fs::create_directory(At(u"real"));
  WriteBytes(u"real/Tavik.dat", "old");
  std::error_code error;
  fs::create_symlink(At(u"real/Tavik.dat"), At(u"Tavik.dat"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  // Creating the link may report success without leaving something the library sees as a link, and
  // then the checks below would say nothing about links.
  if (!fs::is_symlink(At(u"Tavik.dat"))) GTEST_SKIP() << "the link is not one";
  ASSERT_EQ(ReplaceFileBytes(Name(u"Tavik.dat"), "new"), ReplaceResult::Replaced);
  EXPECT_TRUE(fs::is_symlink(At(u"Tavik.dat")));
  EXPECT_EQ(ReadBytes(u"real/Tavik.dat"), "new");
  // The folder "real" and the link. A temporary file left beside the link would make three.
  EXPECT_EQ(Entries().size(), 2u);
  // A failed answer takes the link away, not the file it leads to.
  const FileIdentity request = ReadFileWithStatus(Name(u"Tavik.dat")).identity;
  EXPECT_TRUE(DiscardRequest(Name(u"Tavik.dat"), request));
  // symlink_status looks at the link itself. Plain exists() would follow it and could not tell a
  // link that was removed from one that leads nowhere.
  EXPECT_FALSE(fs::exists(fs::symlink_status(At(u"Tavik.dat"))));
  EXPECT_EQ(ReadBytes(u"real/Tavik.dat"), "new");
}

#ifndef _WIN32
TEST_F(FilesTest, AReplacedFileKeepsItsPermissions) {
  const std::u16string name = WriteBytes(u"Tavik.dat", "old");
  // Only the owner may read and write. A file newly made under a usual umask could be read by
  // others too, so permissions that were not carried over would show.
  fs::permissions(At(u"Tavik.dat"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(ReplaceFileBytes(name, "new"), ReplaceResult::Replaced);
  EXPECT_EQ(fs::status(At(u"Tavik.dat")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, AFifoIsUnreadableAndReadingDoesNotWaitForAWriter) {
  // Nothing ever opens this FIFO for writing, so a reader that opened it in the ordinary, blocking
  // way would wait without end and hang the test.
  ASSERT_EQ(::mkfifo(At(u"Tavik.dat").c_str(), 0644), 0);
  EXPECT_EQ(ReadFileWithStatus(Name(u"Tavik.dat")).status, ReadStatus::Unreadable);
  EXPECT_EQ(ReadFileInPieces(Name(u"Tavik.dat"), 16, [](std::string_view) {}).status,
            ReadStatus::Unreadable);
  EXPECT_FALSE(IdentifyFile(Name(u"Tavik.dat")));
}

// The user may write the request, which another user left in a sticky folder
// (as /tmp is), but may neither replace nor remove it.
TEST_F(FilesTest, InAStickyFolderAnotherUsersRequestTakesTheAnswerInPlace) {
  // Only root can leave a file of its own and then act as another user; a test user alone would
  // own the request and be free to replace it.
  if (::geteuid() != 0) GTEST_SKIP() << "needs a request of another user";
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "hk 0\r\n");
  const FileIdentity request = ReadFileWithStatus(name).identity;
  // Read and write for everyone, rw-rw-rw-, so the other user may write into the file.
  fs::permissions(At(u"JWC_TEMP.TXT"), fs::perms::all & ~fs::perms::owner_exec &
                                           ~fs::perms::group_exec & ~fs::perms::others_exec);
  // Everyone may make files here, so a temporary file is possible, but the sticky bit lets only
  // the owner of a file or of the folder, or root, rename or remove it. The step that would put
  // the temporary file in the request's place is refused, and the answer has to be written into
  // the request itself.
  fs::permissions(folder_, fs::perms::all | fs::perms::sticky_bit);
  const std::optional<bool> saved =
      AsOtherUser([&] { return SaveAnswerBytes(name, "hq\r\n", request); });
  fs::permissions(folder_, fs::perms::owner_all);
  if (!saved) GTEST_SKIP() << "no other user to run as";
  EXPECT_TRUE(*saved);
  EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), "hq\r\n");
  // The temporary file that could be made here must be gone again.
  EXPECT_EQ(Entries(), Lines{u"JWC_TEMP.TXT"});
}

// A request that the user may not read is still named, and removed.
TEST_F(FilesTest, ARequestThatMayNotBeReadIsIdentifiedAndRemoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a request of another user";
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "hk 0\r\n");
  const FileIdentity request = ReadFileWithStatus(name).identity;
  // Write permission without read: the content cannot be read, so the identity has to be found
  // without it.
  fs::permissions(At(u"JWC_TEMP.TXT"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  // No sticky bit this time, so the other user may remove a file it does not own.
  fs::permissions(folder_, fs::perms::all);
  const std::optional<bool> removed = AsOtherUser([&] {
    // All three checks run as the other user, in this order: the file has to be there to be
    // identified, so the removal comes last. One result that is wrong makes the whole false.
    return ReadFileWithStatus(name).status == ReadStatus::Unreadable &&
           IdentifyFile(name) == request && DiscardRequest(name, request);
  });
  fs::permissions(folder_, fs::perms::owner_all);
  if (!removed) GTEST_SKIP() << "no other user to run as";
  EXPECT_TRUE(*removed);
  EXPECT_FALSE(fs::exists(At(u"JWC_TEMP.TXT")));
}
#endif

#ifdef _WIN32
// Another program holds `name` open without sharing for `ms` milliseconds.
class HeldOpen {
 public:
  // `share` is what others may still do while the file is held: 0 refuses every other open. A
  // negative `ms` holds it until the object is destroyed, as the thread then ends without
  // releasing anything.
  HeldOpen(const std::u16string& name, DWORD share, int ms)
      : h_(CreateFileW(reinterpret_cast<const wchar_t*>(name.c_str()), GENERIC_READ, share,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
        release_([this, ms] {
          if (ms >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          if (ms >= 0) Release();
        }) {}
  ~HeldOpen() {
    // The thread is joined first, so the two calls of Release() never run at the same time; the
    // one here closes the handle only if the thread did not.
    release_.join();
    Release();
  }
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  void Release() {
    // Takes the handle out and leaves the invalid value, so a second call finds nothing to close.
    const HANDLE h = std::exchange(h_, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  // Declared before the thread on purpose: members are initialised in this order, so the file is
  // open before the thread that closes it starts.
  HANDLE h_;
  std::thread release_;
};

TEST_F(FilesTest, AFileHeldOpenForAMomentIsReadAndReplacedOnceReleased) {
  const std::u16string name = WriteBytes(u"Tavik.dat", "lists");
  {
    // Nobody else can open the file for 300 ms, so the read succeeds only if it tries again until
    // then. The destructor waits for the thread, so each block ends with the file free for the
    // next.
    HeldOpen held(name, 0, 300);
    ASSERT_TRUE(held.ok());
    const FileBytes read = ReadFileWithStatus(name);
    EXPECT_EQ(read.status, ReadStatus::Read);
    EXPECT_EQ(read.bytes, "lists");
  }
  {
    HeldOpen held(name, 0, 100);
    ASSERT_TRUE(held.ok());
    std::string pieces;
    const FileBytes read = ReadFileInPieces(name, 2, [&](std::string_view piece) {
      pieces += std::string(piece) + "|";
    });
    EXPECT_EQ(read.status, ReadStatus::Read);
    // Five bytes in pieces of two: 2, 2 and 1. The wait beforehand must not hand any piece over
    // twice.
    EXPECT_EQ(pieces, "li|st|s|");
  }
  {
    // A reader that does not share the deletion blocks a rename.
    HeldOpen held(name, FILE_SHARE_READ | FILE_SHARE_WRITE, 300);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(ReplaceFileBytes(name, "new"), ReplaceResult::Replaced);
  }
  EXPECT_EQ(ReadBytes(u"Tavik.dat"), "new");
  EXPECT_EQ(Entries(), Lines{u"Tavik.dat"});
}

// Another program holds the request open throughout, sharing reading and
// writing (the whole run's case, sharing the deletion too, is in
// hostile_input_test.cpp): the rename is refused, but the answer can still
// be written in place.
TEST_F(FilesTest, ARequestHeldOpenWithSharingTakesTheAnswerInPlace) {
  const std::u16string name = WriteBytes(u"JWC_TEMP.TXT", "hk 0\r\nhp1 0 0\r\n");
  const FileIdentity request = ReadFileWithStatus(name).identity;
  {
    // Held until the end of the block, so waiting does not help: the answer has to be saved while
    // the file is still open elsewhere.
    HeldOpen held(name, FILE_SHARE_READ | FILE_SHARE_WRITE, -1);
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(SaveAnswerBytes(name, "hq\r\n", request));
  }
  EXPECT_EQ(ReadBytes(u"JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_EQ(Entries(), Lines{u"JWC_TEMP.TXT"});
}

TEST_F(FilesTest, AReplacedFileKeepsItsHiddenAndSystemAttributes) {
  const std::u16string name = WriteBytes(u"Tavik.dat", "old");
  // wchar_t has 16 bits on Windows, so the UTF-16 name can be passed on as it is; the pointer
  // stays valid because `name` is not changed.
  const auto wide = reinterpret_cast<const wchar_t*>(name.c_str());
  ASSERT_TRUE(SetFileAttributesW(wide, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  // Reads the attributes back, since a file system may accept the call and not keep them.
  if ((GetFileAttributesW(wide) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) !=
      (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
    GTEST_SKIP() << "the file system keeps no such attributes";
  ASSERT_EQ(ReplaceFileBytes(name, "new"), ReplaceResult::Replaced);
  // Compares only these two bits, as the system may set others, such as the archive bit, on a new
  // file.
  EXPECT_EQ(GetFileAttributesW(wide) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
  EXPECT_EQ(ReadBytes(u"Tavik.dat"), "new");
  // Clears both attributes again so that they cannot get in the way of TearDown.
  SetFileAttributesW(wide, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FilesTest, AFileHeldOpenThroughoutIsUnreadableAndNotReplaced) {
  const std::u16string name = WriteBytes(u"Tavik.dat", "lists");
  // Held with no sharing until the test ends; it is released before TearDown deletes the folder.
  HeldOpen held(name, 0, -1);
  ASSERT_TRUE(held.ok());
  // Both readers wait for the file at the same time.
  bool handed = false;
  // std::launch::async starts a thread at once, so the two waits overlap. A deferred call would
  // only start at get() and add its wait to the other one.
  auto inPieces = std::async(std::launch::async, [&] {
    return ReadFileInPieces(name, 2, [&](std::string_view) { handed = true; }).status;
  });
  EXPECT_EQ(ReadFileWithStatus(name).status, ReadStatus::Unreadable);
  // get() also ends the thread's work, so `handed` can be read after it without a race.
  EXPECT_EQ(inPieces.get(), ReadStatus::Unreadable);
  EXPECT_FALSE(handed);
  // Which failure is reported is left open; what counts is that the file was not replaced and, by
  // the next check, that no temporary file stays.
  EXPECT_NE(ReplaceFileBytes(name, "new"), ReplaceResult::Replaced);
  Lines entries = Entries();
  EXPECT_EQ(entries, Lines{u"Tavik.dat"});
}
#endif

TEST(ExecutablePath, NamesTheRunningTestExecutable) {
  const std::u16string path = ExecutablePath();
  const fs::path exe(path);
  EXPECT_TRUE(exe.is_absolute());
  // Tied to the name of the test program: if the build target is renamed, this has to change with
  // it.
  EXPECT_EQ(exe.stem().u16string(), u"conversions_tests");
#ifdef _WIN32
  EXPECT_EQ(exe.extension().u16string(), u".exe");
#endif
  // The path must also work as input to the file functions here, not only look right.
  EXPECT_TRUE(FileExistsSafe(path));
}

}  // namespace
