// Conversions between the tool's UTF-16 texts and the byte encodings of its
// files. The ANSI code page is the system's on Windows and CP932 elsewhere; a
// character it cannot hold is written as '?'.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

// Whether the ANSI code page can be read piece by piece on its bytes: then
// AnsiToUtf16 of a piece cut at character boundaries is that piece of the
// whole text, and AnsiCharLength steps over whole characters, wherever
// AnsiFirstOffTable finds nothing. Natively true (CP932 by table); on Windows
// true for code page 932, read by the same table, and false for any other
// code page, which is converted whole by the system.
bool AnsiReadsOnBytes();
// Where reading on bytes by the table could read otherwise than the system's
// conversion: the first byte of the first character the table does not
// define (on Windows in code page 932 the system gives such bytes characters
// of its own), npos if none; always npos natively. A line that holds such a
// byte is converted by AnsiToUtf16 as a whole and read on UTF-16 units.
size_t AnsiFirstOffTable(std::string_view bytes);
// The length in bytes (1 or 2) of the character at `i` as AnsiToUtf16 reads it.
size_t AnsiCharLength(std::string_view bytes, size_t i);

// The units of UTF-16 bytes in either order; an odd last byte is dropped.
std::u16string Utf16BytesToText(std::string_view bytes, bool bigEndian);

// Whether a high and a low surrogate stand at `i` and `i + 1`.
bool IsSurrogatePairAt(std::u16string_view text, size_t i);
