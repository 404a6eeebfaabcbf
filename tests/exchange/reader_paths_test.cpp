// The request is read on its bytes, but a line handed over as UTF-16 text
// goes through the same grammar on UTF-16 units. Both paths must leave the
// same records and the same attribute state, byte for byte, for any request:
// random ones with every line kind, field counts around every rule's limit,
// Japanese texts, tabs, quotes, equals signs, control characters, stray and
// broken multi-byte sequences and CP932 characters whose second byte is an
// ASCII letter, in every encoding the host may write.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversions/codepage.h"
#include "conversions/files.h"
#include "conversions/sweep.h"
#include "exchange/probe.h"
#include "scratch_folder.h"
#include "state_dump.h"
#include "exchange/utf16_bytes.h"

namespace {

enum class Encoding { Cp932, Utf8, Utf16LE, Utf16BE };

class RandomRequest {
 public:
  RandomRequest(uint32_t seed, Encoding encoding) : random_(seed), encoding_(encoding) {
    static const std::u16string kWords[] = {u"平面図", u"レイヤ", u"ソ表", u"ＭＳ ゴシック",
                                            u"ｱｲｳ", u"円", u"Walls A", u"①", u"\U0001F600"};
    for (size_t i = 0; i < std::size(kWords); ++i) words_[i] = Encode(kWords[i]);
  }

  std::string Bytes(int lines) {
    std::string out = Signature();
    for (int i = 0; i < lines; ++i) {
      out += Line();
      out += LineEnd();
    }
    if (Pick(3) == 0) out += Line();  // no line end after the last line
    return out;
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  std::string Signature() const {
    switch (encoding_) {
      case Encoding::Cp932: return "";
      case Encoding::Utf8: return "\xEF\xBB\xBF";
      case Encoding::Utf16LE: return "\xFF\xFE";
      case Encoding::Utf16BE: return "\xFE\xFF";
    }
    return "";
  }

  // Text in the request's encoding.
  std::string Encode(const std::u16string& text) const {
    switch (encoding_) {
      case Encoding::Cp932: return Utf16ToAnsi(text);
      case Encoding::Utf8: return Utf16ToUtf8(text);
      case Encoding::Utf16LE: return Utf16Units(text, false);
      case Encoding::Utf16BE: return Utf16Units(text, true);
    }
    return "";
  }
  // ASCII is the same bytes in the code page and in UTF-8 (the request is
  // built of thousands of such pieces, each of which would otherwise be a
  // call into the system's conversion); only UTF-16 widens it.
  std::string Ascii(const std::string& s) const {
    if (encoding_ == Encoding::Cp932 || encoding_ == Encoding::Utf8) return s;
    return Encode(std::u16string(s.begin(), s.end()));
  }

  std::string LineEnd() {
    static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    return Ascii(kEnds[Pick(5)]);
  }

  // Bytes that only a byte encoding can hold: broken sequences, lone lead
  // bytes, double-byte characters with a letter as second byte.
  std::string RawBytes() {
    // 82 6C, 88 63 and 95 66 end in the letters l, c and f.
    static const char* const kCp932[] = {"\x81", "\x82\x6Cn", "\x83\x6E", "\x88\x63i",
                                         "\x88\x63h", "\x95\x66ile=", "\x81\x69", "\xA0",
                                         "\xFD", "\x80", "\x83\x5C", "\xE0\x2D", "\x82"};
    static const char* const kUtf8[] = {"\xE3\x81", "\xE3", "\x80", "\xFF", "\xC0\xAF",
                                        "\xED\xA0\x80", "\xF0\x9F\x98"};
    if (encoding_ == Encoding::Cp932) return kCp932[Pick(13)];
    if (encoding_ == Encoding::Utf8) return kUtf8[Pick(7)];
    // Lone surrogates for UTF-16.
    return Encode(std::u16string(1, Pick(2) ? u'\xD83D' : u'\xDE00'));
  }

  std::string Number() {
    static const char* const kNumbers[] = {"0", "1", "2.5", "-0.25", "1e3", "1E-5", "$A", "0x1F",
                                           "12", "+7", "1,5", "abc", "", "15", "16", "10",
                                           "1e400", "-", ".5", "5.", "99", "100", "3"};
    return Ascii(kNumbers[Pick(23)]);
  }

  std::string Word() {
    switch (Pick(6)) {
      case 0: return words_[Pick(9)];
      case 1: return RawBytes();
      case 2: {
        static const char* const kSpecial[] = {"\t", "\"", "=", "\x01", "  ", "\x1F", "file=", "ln", "ci", "ch", "-"};
        return Ascii(kSpecial[Pick(11)]);
      }
      default: return Number();
    }
  }

  std::string Key() {
    static const char* const kKeys[] = {
        "file=", "hk", "hs", "hzs", "hcw", "hch", "hcd", "hcc", "bz", "hn", "hrgb", "lgn", "lyn",
        "lg", "ly", "lc", "lt", "lw", "cn$", "cn", "cc", "z1", "z2", "z3", "z4", "z5", "pn",
        "pl", "msg", "#", "hp", "hhp", "ci", "ch", "cv", "cs", "cr", "co", "cp", "ct", "ck",
        "cz", "c2", "pt", "BL", "sl", "sc", "se", "so", "sg", "hq", "h#", "CI", ""};
    std::string key = Ascii(kKeys[Pick(54)]);
    // A suffix as the attribute and point keys carry them.
    switch (Pick(6)) {
      case 0: key += Number(); break;
      case 1: key += Ascii("3ln"); break;
      case 2: key += Word(); break;
      case 3: key += Number() + RawBytes() + Number(); break;
      default: break;
    }
    return key;
  }

  std::string Line() {
    if (Pick(20) == 0) return "";
    std::string line = Pick(10) == 0 ? Ascii(" ") : "";
    line += Key();
    // Field counts around every rule's limit.
    static const int kCounts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 20, 402};
    const int n = kCounts[Pick(16)];
    for (int k = 0; k < n; ++k) {
      line += Pick(12) == 0 ? Ascii("\t") : Ascii(" ");
      line += Pick(3) == 0 ? Word() : Number();
    }
    if (Pick(4) == 0) {
      line += Ascii(" \"");
      line += Word() + Ascii(" ") + Word();
    }
    if (Pick(8) == 0) line += Ascii(" ");
    return line;
  }

  std::mt19937 random_;
  Encoding encoding_;
  std::string words_[9];  // the words of Word() in the request's encoding
};

// The request as UTF-16 lines, each handed to the grammar on its own: its
// bytes split and decoded as LoadTextLines does once it has read them.
void ReadAsLines(JGProbe& jg, const std::string& bytes) {
  const TextFile file = DecodeTextFile(bytes);
  jg.MojiCode = file.encoding == TextEncoding::Utf8;
  for (const std::u16string& line : file.lines) jg.ParseTempLine(line);
}

// One case for each encoding, so that the runs can share the processors.
class ReaderPaths : public testing::TestWithParam<Encoding> {};

TEST_P(ReaderPaths, BytesAndUtf16LinesLeaveTheSameState) {
  ScratchFolder folder;
  const auto path = folder / "JWC_TEMP.TXT";
  const std::u16string name = Utf8ToUtf16(path.string());
  const Encoding encoding = GetParam();
  // Long requests rather than many: each read makes a model, whose lists'
  // first blocks are fresh memory to clear, while the lines are what is
  // compared.
  for (uint32_t seed = 1; seed <= 50; seed += kSweepStride) {
    const std::string bytes = RandomRequest(seed, encoding).Bytes(240);
    WriteBytes(path, bytes);
    JGProbe onLines;
    ReadAsLines(onLines, bytes);
    const std::string expected = state_dump::Of(onLines);
    // Whole, and in pieces that cut lines, CR LF pairs, characters and
    // signatures anywhere.
    for (size_t piece : {size_t{1} << 20, size_t{1}, size_t{2}, size_t{5}, size_t{64}}) {
      if (piece < 5 && seed > 5) continue;  // a byte at a time is slow to read
      JGProbe onBytes;
      onBytes.OpenTempFile(name, piece);
      ASSERT_EQ(state_dump::Of(onBytes), expected) << "seed " << seed << ", pieces of " << piece;
    }
  }
}

std::string EncodingName(const testing::TestParamInfo<Encoding>& info) {
  static const char* const kNames[] = {"Cp932", "Utf8", "Utf16LE", "Utf16BE"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Encodings, ReaderPaths,
                         testing::Values(Encoding::Cp932, Encoding::Utf8, Encoding::Utf16LE,
                                         Encoding::Utf16BE),
                         EncodingName);

}  // namespace
