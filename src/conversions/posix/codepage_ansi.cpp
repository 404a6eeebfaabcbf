// Without a system ANSI code page, the tool uses CP932, the code page of the
// host's Japanese users.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "conversions/codepage.h"

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns the errno that stopped it, 0 at the end.
  int Run(const char*& in, size_t& inLeft, std::string& out) {
    char buf[4096];
    while (inLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      char* src = const_cast<char*>(in);
      const size_t r = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      in = src;
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1) && errno != E2BIG) return errno;
    }
    return 0;
  }

  // All of `in`, or nothing.
  std::optional<std::string> Convert(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    const char* src = in.data();
    size_t left = in.size();
    std::string out;
    if (Run(src, left, out) != 0) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return std::nullopt;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

const char* const kAnsi = "CP932";

// The bytes of one character, or "?". iconv's CP932 also maps a few
// characters one way only (the yen sign to the backslash byte, the minus sign
// to the full-width hyphen-minus, ...); such bytes would read back as another
// character, so a character is written only when its bytes read back as it.
std::string EncodeExactly(Converter& to, Converter& back, std::u16string_view character) {
  if (!to.ok() || !back.ok()) return "?";
  std::string utf16;
  for (char16_t c : character) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  const std::optional<std::string> bytes = to.Convert(utf16);
  if (!bytes || back.Convert(*bytes) != utf16) return "?";
  return *bytes;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  Converter conv("UTF-16LE", kAnsi);
  std::u16string text;
  if (!conv.ok()) {
    for (unsigned char c : bytes) text += c < 0x80 ? char16_t(c) : u'\uFFFD';
    return text;
  }
  std::string utf16;
  const char* in = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (conv.Run(in, left, utf16) == 0) break;
    // A byte that starts no character of the code page: mark it and go on.
    utf16 += "\xFD\xFF";
    ++in;
    --left;
  }
  text.resize(utf16.size() / 2);
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(utf16[2 * i]) |
                                    static_cast<uint8_t>(utf16[2 * i + 1]) << 8);
  return text;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  Converter to(kAnsi, "UTF-16LE"), back("UTF-16LE", kAnsi);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {  // ASCII is the same in CP932
      out += static_cast<char>(text[i++]);
      continue;
    }
    const size_t len = IsSurrogatePairAt(text, i) ? 2 : 1;
    out += EncodeExactly(to, back, text.substr(i, len));
    i += len;
  }
  return out;
}
