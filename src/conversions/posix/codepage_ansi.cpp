// Without a system ANSI code page, the tool uses CP932, the code page of the
// host's Japanese users.
#include <iconv.h>

#include <cerrno>
#include <cstdint>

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

 private:
  iconv_t cd_;
};

const char* const kAnsi = "CP932";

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
  std::string utf16;
  utf16.reserve(text.size() * 2);
  for (char16_t c : text) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  Converter conv(kAnsi, "UTF-16LE");
  std::string out;
  if (!conv.ok()) {
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
  }
  const char* in = utf16.data();
  size_t left = utf16.size();
  while (left > 0) {
    if (conv.Run(in, left, out) == 0) break;
    // A character the code page cannot hold (or a lone surrogate) is '?'.
    const uint16_t unit = static_cast<uint8_t>(in[0]) | static_cast<uint8_t>(in[1]) << 8;
    const size_t skip = (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) ? 4 : 2;
    out += '?';
    in += skip;
    left -= skip;
  }
  return out;
}
