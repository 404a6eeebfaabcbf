// The ANSI conversions for a given code page. AnsiToUtf16 and Utf16ToAnsi use
// the system's; tests reach other code pages (UTF-8, 1252) through these.
#pragma once

#include <string>
#include <string_view>

// A byte the code page does not define becomes U+FFFD and the bytes after it
// are read on their own.
std::u16string CodePageToUtf16(unsigned codePage, std::string_view bytes);
// A character the code page cannot hold becomes one '?'.
std::string Utf16ToCodePage(unsigned codePage, std::u16string_view text);
