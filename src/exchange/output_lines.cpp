/*
 * Texts come in as UTF-16, are encoded into one UTF-8 buffer, and leave again as single UTF-16
 * lines or as the bytes of an answer. While encoding, AppendText notes in two flags whether
 * anything was not ASCII and whether a surrogate stood alone. AnswerBytes reads these flags to
 * choose between a view of the buffer and a converted copy. Bytes written directly through Open
 * set neither flag, so they must be ASCII.
 */
#include "exchange/output_lines.h"

#include <algorithm>

#include "conversions/codepage.h"

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One code point of the buffer at `i`: UTF-8, where a surrogate of its own
// stands as the three bytes of its code.
char32_t Next(std::string_view s, size_t& i) {
  // Going through uint8_t keeps a byte from 0x80 up from turning into a huge value where char is
  // signed.
  const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<uint8_t>(s[k])); };
  const char32_t b0 = b(i);
  if (b0 < 0x80) return ++i, b0;
  // The lead byte alone gives the length and nothing is checked, so `i` must stand at the start of
  // a complete character.
  if (b0 < 0xE0) {
    i += 2;
    return (b0 & 0x1F) << 6 | (b(i - 1) & 0x3F);
  }
  if (b0 < 0xF0) {
    i += 3;
    return (b0 & 0x0F) << 12 | (b(i - 2) & 0x3F) << 6 | (b(i - 1) & 0x3F);
  }
  i += 4;
  return (b0 & 0x07) << 18 | (b(i - 3) & 0x3F) << 12 | (b(i - 2) & 0x3F) << 6 | (b(i - 1) & 0x3F);
}

void Decode(std::string_view s, std::u16string& out) {
  for (size_t i = 0; i < s.size();) {
    const char32_t c = Next(s, i);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
}

}  // namespace

void OutputLines::AppendText(std::u16string_view line) {
  std::string& bytes_ = Open();
  for (size_t i = 0; i < line.size(); ++i) {
    char32_t c = line[i];
    if (c < 0x80) {
      bytes_ += static_cast<char>(c);
      continue;
    }
    ascii_ = false;
    if (IsHigh(line[i]) && i + 1 < line.size() && IsLow(line[i + 1])) {
      // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00);
      ++i;
    } else if (IsHigh(line[i]) || IsLow(line[i])) {
      // The flag covers the whole buffer and holds until clear(), even for answers whose first n
      // lines end before this one.
      loneSurrogates_ = true;
    }
    if (c < 0x800) {
      bytes_ += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      bytes_ += static_cast<char>(0xE0 | (c >> 12));
      bytes_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      bytes_ += static_cast<char>(0xF0 | (c >> 18));
      bytes_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    bytes_ += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view OutputLines::Line(size_t i) const {
  // With "ab" as first line, ends_[0] is 7 and start is 3, so the length is 7 - 2 - 3 = 2.
  const size_t start = i == 0 ? kSignature.size() : ends_[i - 1];
  return std::string_view(bytes_).substr(start, ends_[i] - 2 - start);
}

std::u16string OutputLines::operator[](size_t i) const {
  std::u16string text;
  // size() rounds up to full thousands, so positions from count() on must read as empty text.
  if (i < count()) Decode(Line(i), text);
  return text;
}

void OutputLines::clear() {
  // Swapping with an empty string gives the memory back; the next Open() writes the signature
  // again.
  std::string().swap(bytes_);
  std::vector<size_t>().swap(ends_);
  loneSurrogates_ = false;
  ascii_ = true;
}

std::string_view OutputLines::Lines(size_t n) const {
  if (n == 0) return {};
  return std::string_view(bytes_).substr(kSignature.size(), ends_[n - 1] - kSignature.size());
}

std::string_view OutputLines::AnswerBytes(bool utf8, size_t n, std::string& scratch) const {
  if (utf8 && !loneSurrogates_) return std::string_view(bytes_).substr(0, ends_[n - 1]);
  if (!utf8 && ascii_) return Lines(n);
  scratch = utf8 ? kSignature : "";
  if (utf8) {
    AppendUtf8(scratch, n);
  } else {
    AppendAnsi(scratch, n);
  }
  // This view points into `scratch`, which must outlive it unchanged.
  return scratch;
}

void OutputLines::AppendUtf8(std::string& out, size_t n) const {
  const std::string_view all = Lines(n);
  out.reserve(out.size() + all.size());
  if (!loneSurrogates_) {
    out.append(all);
    return;
  }
  // UTF-8 has no form for a surrogate of its own: it becomes U+FFFD.
  for (size_t i = 0; i < all.size();) {
    const size_t at = i;
    const char32_t c = Next(all, i);
    if (c >= 0xD800 && c <= 0xDFFF) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(all.substr(at, i - at));
    }
  }
}

void OutputLines::AppendAnsi(std::string& out, size_t n) const {
  const std::string_view all = Lines(n);
  out.reserve(out.size() + all.size());
  std::u16string run;
  for (size_t i = 0; i < all.size();) {
    // ASCII is the same in every ANSI code page; only the runs of other
    // characters are converted.
    size_t j = i;
    while (j < all.size() && static_cast<uint8_t>(all[j]) < 0x80) ++j;
    out.append(all.substr(i, j - i));
    i = j;
    while (j < all.size() && static_cast<uint8_t>(all[j]) >= 0x80) ++j;
    // No high byte follows, so the ASCII run reached the end.
    if (j == i) continue;
    run.clear();
    Decode(all.substr(i, j - i), run);
    out += Utf16ToAnsi(run);
    i = j;
  }
}
