// Without a system ANSI code page, the tool uses CP932, the code page of the
// host's Japanese users, by its own tables: no conversion module is loaded,
// and a request is read on its bytes.
#include "conversions/codepage.h"
#include "conversions/cp932.h"

bool AnsiReadsOnBytes() { return true; }

// The tables are the only conversion here: nothing reads otherwise.
size_t AnsiFirstOffTable(std::string_view) { return std::string_view::npos; }

size_t AnsiCharLength(std::string_view bytes, size_t i) { return Cp932CharLength(bytes, i); }

std::u16string AnsiToUtf16(std::string_view bytes) { return Cp932ToUtf16(bytes); }

std::string Utf16ToAnsi(std::u16string_view text) { return Utf16ToCp932(text); }
