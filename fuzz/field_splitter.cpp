// The splitting of a request line into fields, on arbitrary UTF-16 code units
// (control characters, quotes, equals signs, lone surrogates and lines of
// more than 400 fields included), against a plain reading of its rules. The
// fields show through two lines of the request: a layer name, which is every
// field joined by single spaces, and a text line, whose four numbers are
// fields 1 to 4.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kMaxFields = 400;

// Spaces and tabs separate fields while splitting is on; a double quote
// (dropped) or an equals sign (kept) switches it off for the rest of the
// line; other control characters are dropped. A separator after a complete
// 400th field ends the line.
std::vector<std::u16string> ReferenceFields(const std::u16string& line) {
  std::vector<std::u16string> fields(1);
  bool splitting = true;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    const bool separator = splitting && (c == u' ' || c == u'\t');
    if (separator) {
      if (fields.back().empty()) continue;
      if (fields.size() == kMaxFields) break;
      fields.emplace_back();
    } else if (c >= u' ') {
      if (splitting && c == u'"') {
        splitting = false;
        continue;
      }
      if (splitting && c == u'=') splitting = false;
      fields.back().push_back(c);
    }
  }
  return fields;
}

std::string Utf16LEFile(const std::u16string& line) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : line) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes + std::string("\r\0\n\0", 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::PathOf("JWC_TEMP.TXT");
  static const std::u16string path16 = fuzz::Path16("JWC_TEMP.TXT");
  std::u16string tail;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (c != u'\r' && c != u'\n') tail += c;  // a line end begins another line
  }

  {
    const std::u16string line = u"lyn" + tail;
    fuzz::WriteFile(path, Utf16LEFile(line));
    TJGdata jg;
    jg.OpenTempFile(path16);
    const std::vector<std::u16string> f = ReferenceFields(line);
    std::u16string name = TextTail(f[0], 3);
    for (size_t k = 1; k < f.size(); ++k) name += u" " + f[k];
    // "file=" anywhere in the key makes the line the drawing's file name.
    if (f[0].find(u"file=") == std::u16string::npos)
      fuzz::Check(jg.LayName[0] == name, "a layer name holds every field");
  }
  {
    const std::u16string line = u"ch" + tail;
    fuzz::WriteFile(path, Utf16LEFile(line));
    TJGdata jg;
    jg.OpenTempFile(path16);
    const std::vector<std::u16string> f = ReferenceFields(line);
    if (f[0] == u"ch" && f.size() >= 6) {
      fuzz::Check(jg.EntTextN == 1, "a text line of six fields makes a text");
      const TJwwEntText& t = jg.EntText[0];
      const double fields[] = {TextToFloat(f[1]), TextToFloat(f[2]), TextToFloat(f[3]),
                               TextToFloat(f[4])};
      const double stored[] = {t.x1, t.y1, t.x2, t.y2};
      fuzz::Check(std::memcmp(fields, stored, sizeof fields) == 0, "fields 1 to 4 are the numbers");
    }
  }
  return 0;
}
