// Settings files in every encoding the settings reader accepts, with and
// without a signature, read and saved by a direct run. The first byte picks
// the form: the rest is either the file's bytes as they stand, or a text
// (two bytes a character, drawn from ASCII with its line ends, Japanese,
// other scripts, characters beyond U+FFFF and, in UTF-16, lone surrogates)
// encoded in UTF-8 with or without the signature, in UTF-16 of either byte
// order, or in CP932. Whatever the run saves holds no character that was
// not in the file as its rule reads it (signature, then valid UTF-8, then
// CP932; read here by a decoder of the target's own), besides the digits,
// signs and line ends the tool writes itself; and a file that could not be
// read without loss is never rewritten.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Form1.h"
#include "conversions/codepage.h"
#include "conversions/cp932.h"
#include "fuzz_support.h"

namespace {

// A text as the rule reads it, with whether it was read without loss.
struct Reading {
  std::u16string text;
  bool lossless = true;
};

void Append(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

// Strict UTF-8: nothing is read from bytes that are not valid.
bool StrictUtf8(std::string_view s, std::u16string& out) {
  for (size_t i = 0; i < s.size();) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = b(i);
    const size_t len = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                                 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return false;
      c = c << 6 | (b(i + k) & 0x3F);
    }
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    Append(out, c);
    i += len;
  }
  return true;
}

Reading Read(std::string_view bytes) {
  Reading r;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    r.lossless = StrictUtf8(bytes.substr(3), r.text);
  } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool big = bytes[0] == '\xFE';
    r.lossless = bytes.size() % 2 == 0;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto hi = static_cast<uint8_t>(bytes[big ? i : i + 1]);
      const auto lo = static_cast<uint8_t>(bytes[big ? i + 1 : i]);
      r.text += static_cast<char16_t>(hi << 8 | lo);
    }
    for (size_t i = 0; i < r.text.size(); ++i) {
      if (IsSurrogatePairAt(r.text, i)) {
        ++i;
      } else if (r.text[i] >= 0xD800 && r.text[i] <= 0xDFFF) {
        r.lossless = false;
      }
    }
  } else if (!StrictUtf8(bytes, r.text)) {
    // CP932 holds no U+FFFD: the table gives one for what is no character.
    r.text = Cp932ToUtf16(bytes);
    r.lossless = r.text.find(u'\uFFFD') == std::u16string::npos;
  }
  return r;
}

// The characters a text is made of, drawn two bytes a character.
char32_t Character(uint16_t v, bool cp932, bool utf16) {
  static const char16_t kAscii[] = u"0123456789 -.=CFSWAEJabcxyz\r\n\r\n\t\"";
  static const char16_t kJapanese[] = u"赤い太線円弧設定全幅ｱｲｳｴｵﾃｽﾄ゜ー・℃①あ漢字表";
  static const char32_t kOther[] = {U'é', U'°', U'€', U'Ω', U'한', U'\U0001F600', U'\U00020B9F',
                                    U'\uFFFD', U'\uFEFF', U'\u00A0'};
  const uint16_t pick = v >> 12, n = v & 0x0FFF;
  if (pick < 8) return kAscii[n % (sizeof kAscii / 2 - 1)];
  if (pick < 13 || cp932) return kJapanese[n % (sizeof kJapanese / 2 - 1)];
  if (pick == 15 && utf16) return 0xD800 + (n & 0x7FF);  // a lone surrogate
  return kOther[n % (sizeof kOther / sizeof kOther[0])];
}

std::string Utf16Of(const std::u16string& text, bool big) {
  std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t u : text) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += big ? hi : lo;
    bytes += big ? lo : hi;
  }
  return bytes;
}

// Forms of the file: its bytes as they stand, or a text in an encoding.
enum Form : uint8_t { Raw, Utf8Signed, Utf8Plain, Utf16LE, Utf16BE, Cp932, kForms };

class NoDialog final : public FormView {
 public:
  void ShowModal(TForm1&) override {}
  bool ChooseColor(int32_t&) override { return false; }
  void Close() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string settings = fuzz::PathOf("Tavik.dat");
  static const std::string request = fuzz::PathOf("JWC_TEMP.TXT");
  static const std::u16string exe = fuzz::Path16("Tavik.exe");
  if (size < 1) return 0;
  const auto form = static_cast<Form>(data[0] % kForms);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string bytes;
  if (form == Raw) {
    bytes = rest;
  } else {
    std::u16string text;
    for (size_t i = 0; i + 1 < rest.size(); i += 2) {
      const auto v = static_cast<uint16_t>(static_cast<uint8_t>(rest[i]) << 8 |
                                           static_cast<uint8_t>(rest[i + 1]));
      Append(text, Character(v, form == Cp932, form == Utf16LE || form == Utf16BE));
    }
    switch (form) {
      case Utf8Signed: bytes = "\xEF\xBB\xBF" + Utf16ToUtf8(text); break;
      case Utf8Plain: bytes = Utf16ToUtf8(text); break;
      case Utf16LE: bytes = Utf16Of(text, false); break;
      case Utf16BE: bytes = Utf16Of(text, true); break;
      default: bytes = Utf16ToCp932(text); break;
    }
  }
  fuzz::WriteFile(settings, bytes);
  // A direct run that remembers a new shape, so that the file is saved.
  fuzz::WriteFile(request, "hp1 0 0\r\nhp2 3 4\r\n");
  {
    NoDialog view;
    TForm1 run(view, {u"3", u"1"}, exe);
    run.Execute();
  }
  const std::string saved = fuzz::ReadFile(settings);
  if (saved == bytes) return 0;

  const Reading file = Read(bytes);
  fuzz::Check(file.lossless, "a file that could not be read without loss is never rewritten");
  const Reading written = Read(saved);
  fuzz::Check(saved.starts_with("\xEF\xBB\xBF") && written.lossless,
              "the save is UTF-8 with its signature");
  std::set<char16_t> known(file.text.begin(), file.text.end());
  for (const char16_t c : std::u16string_view(u"0123456789-.E\r\n")) known.insert(c);
  for (const char16_t c : written.text)
    fuzz::Check(known.contains(c), "the save writes no character that was not in the file");
  return 0;
}
