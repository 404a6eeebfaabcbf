// Texts and numbers. Every number the tool writes goes through FloatToText or
// IntToText, and every number it reads through TextToInt or TextToFloat, which
// read anything that is not a number as 0. Texts are UTF-16; positions and
// lengths count UTF-16 code units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

bool TextToBool(const std::u16string& s);
std::u16string BoolToText(bool b);

int32_t TextToInt(const std::u16string& s);
std::u16string IntToText(int32_t i);

double TextToFloat(const std::u16string& s);
// The real that `s` spells, or nothing where TextToFloat reads 0 for want of
// a number (so "0" is a number and "abc", "" and "2,5" are not).
std::optional<double> ParseFloat(const std::u16string& s);
// 15 significant digits, shortest form, always with a full stop.
std::u16string FloatToText(double x);
// FloatToText(x), appended to `out` as the ASCII bytes it is.
void AppendFloatTextInFull(std::string& out, double x);
// Whether FloatToText(x) is a text that reads back as a finite number: false
// for NaN and the infinities, and for the few largest Doubles, which 15
// digits round up beyond the range of a Double. No such number may be
// written for the host or remembered.
bool FitsFloatText(double x);

int TextLen(const std::u16string& s);
std::u16string TextChar(const std::u16string& s, int i);
// Position of the first `sub` in `s`, or -1 (also for an empty `sub`).
int TextPos(const std::u16string& sub, const std::u16string& s);
std::u16string TextTail(const std::u16string& s, int i);
std::u16string TextMid(const std::u16string& s, int i, int n);
// Drops spaces, ideographic spaces and control characters.
std::u16string RemoveSpaces(const std::u16string& s);
bool IsHalfWidth(const std::u16string& s);
// 1: `s` starts with a high surrogate, 2: with a low one, 0: otherwise.
int SurrogateKind(const std::u16string& s);

int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// `s` with full-width digits, full stop, plus and minus signs (and the long
// vowel mark, typed for a minus) made half-width, character for character,
// so that a number typed or pasted in full width reads as the number it shows.
std::u16string HalfWidthNumber(std::u16string s);
