// The number rules of TextToInt and TextToFloat on code units in place: the
// reader parses its fields where they lie in the request, as bytes (any
// byte from 0x80 belongs to no number) or as UTF-16 units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

int32_t ReadInt(std::string_view s);
int32_t ReadInt(std::u16string_view s);
double ReadReal(std::string_view s);
double ReadReal(std::u16string_view s);
// The real that `s` spells, or nothing where ReadReal reads 0 for want of a
// number.
std::optional<double> TryReadReal(std::u16string_view s);

// FloatToText(x) and IntToText(i), appended to `out` as the ASCII bytes they
// are. Numbers of a drawing mostly have few decimals; those are written by a
// shortcut that gives exactly FloatToText's text.
void AppendFloatText(std::string& out, double x);
void AppendIntText(std::string& out, int32_t i);
