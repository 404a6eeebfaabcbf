#include <windows.h>

#include <algorithm>

#include "conversions/codepage.h"
#include "conversions/cp932.h"
#include "conversions/win32/codepage_win32.h"

namespace {

// Converts all of `bytes` or nothing (then `out` is as it was).
bool AppendStrict(UINT codePage, std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return true;
  const size_t at = out.size();
  // One byte, or a pair of them, makes at most one UTF-16 unit.
  out.resize(at + bytes.size());
  const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()),
                                    reinterpret_cast<wchar_t*>(out.data() + at),
                                    static_cast<int>(bytes.size()));
  out.resize(at + static_cast<size_t>(std::max(n, 0)));
  return n > 0;
}

// A single byte that starts no pair, by the system's table even where the
// strict conversion refuses it (932 writes U+F8F0 as A0 but will not read it
// strictly). One byte cannot swallow its neighbour.
void AppendSingle(UINT codePage, char byte, std::u16string& out) {
  wchar_t unit = 0;
  if (MultiByteToWideChar(codePage, 0, &byte, 1, &unit, 1) == 1)
    out += static_cast<char16_t>(unit);
  else
    out += u'\uFFFD';
}

// Character by character. Without this the system turns a stray lead byte and
// the byte after it into one replacement character, even when that byte is a
// line end.
void AppendLenient(UINT codePage, std::string_view bytes, std::u16string& out) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[i]))) {
      AppendSingle(codePage, bytes[i], out);
    } else if (i + 1 < bytes.size() && AppendStrict(codePage, bytes.substr(i, 2), out)) {
      ++i;
    } else {
      out += u'\uFFFD';  // the next byte is read on its own
    }
  }
}

}  // namespace

std::u16string CodePageToUtf16(unsigned codePage, std::string_view bytes) {
  if (codePage == CP_UTF8) return Utf8ToUtf16(bytes);
  std::u16string out;
  if (AppendStrict(codePage, bytes, out)) return out;
  // Only the lines that hold a bad byte take the slow way; no code page uses
  // the line feed byte inside a character.
  for (size_t start = 0; start < bytes.size();) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    const std::string_view line = bytes.substr(start, end - start);
    if (!AppendStrict(codePage, line, out)) AppendLenient(codePage, line, out);
    start = end;
  }
  return out;
}

std::string Utf16ToCodePage(unsigned codePage, std::u16string_view text) {
  // The system refuses the flags and the default character below for UTF-8.
  if (codePage == CP_UTF8) return Utf16ToUtf8(text);
  // No ANSI code page but UTF-8 holds a character beyond U+FFFF: such a
  // character is one '?', not one for each half of its pair.
  std::u16string bmp;
  if (std::ranges::any_of(text, [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; })) {
    bmp.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsSurrogatePairAt(text, i)) {
        bmp += u'?';
        ++i;
      } else {
        bmp += text[i];
      }
    }
    text = bmp;
  }
  if (text.empty()) return {};
  // No best-fit mapping: a character the code page cannot hold becomes '?',
  // never a look-alike.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int len = static_cast<int>(text.size());
  const int n =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, len, nullptr, 0, "?", nullptr);
  std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, len, out.data(), n, "?", nullptr);
  return out;
}

namespace {

// The system's code page does not change while the tool runs, and GetACP
// only reads it. It is asked each time rather than kept in a local static:
// the first guard of such a static starts the threads library (an event and
// a handle of the thread, requests to the Wine server), which a direct run
// needs for nothing else.
UINT AnsiCodePage() { return GetACP(); }

// Code page 932 is read by the tool's own table (the native build's): the
// table reads every character it defines exactly as the system does
// (tests/conversions/cp932_system_test.cpp), and without a call into the
// system for each text or character. Bytes it does not define are left to
// the system, whose characters for them differ from the table's U+FFFD.
bool AnsiIsTable() { return AnsiCodePage() == 932; }

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  if (AnsiIsTable() && Cp932FirstUndefined(bytes) == std::string_view::npos)
    return Cp932ToUtf16(bytes);
  return CodePageToUtf16(AnsiCodePage(), bytes);
}

std::string Utf16ToAnsi(std::u16string_view text) { return Utf16ToCodePage(AnsiCodePage(), text); }

// Any other code page is converted whole: its lead bytes are the system's.
bool AnsiReadsOnBytes() { return AnsiIsTable(); }

size_t AnsiFirstOffTable(std::string_view bytes) {
  return AnsiIsTable() ? Cp932FirstUndefined(bytes) : std::string_view::npos;
}

size_t AnsiCharLength(std::string_view bytes, size_t i) {
  if (AnsiIsTable()) return Cp932CharLength(bytes, i);
  const UINT codePage = AnsiCodePage();
  return IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size() &&
                 MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data() + i, 2,
                                     nullptr, 0) > 0
             ? 2
             : 1;
}
