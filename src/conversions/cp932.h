// CP932 by the tool's own tables (cp932_table.inc): the native build's ANSI
// code page, and on Windows the fast way to read a request in code page 932.
#pragma once

#include <string>
#include <string_view>

// A byte the tables do not define, and a lead byte without a second byte
// that makes a character with it, become U+FFFD; the byte after such a lead
// byte is read on its own.
std::u16string Cp932ToUtf16(std::string_view bytes);
// A character CP932 cannot hold becomes one '?'.
std::string Utf16ToCp932(std::u16string_view text);
// The length in bytes (1 or 2) of the character at `i` as Cp932ToUtf16 reads it.
size_t Cp932CharLength(std::string_view bytes, size_t i);
// The position of the first character the tables read as U+FFFD (an
// undefined single byte, or a lead byte whose next byte makes no character
// with it), npos when every character of `bytes` is one the tables define.
size_t Cp932FirstUndefined(std::string_view bytes);
