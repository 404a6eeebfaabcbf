// What the conversions need from the operating system; posix/ and win32/ hold
// one implementation each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name that may go to the system: not empty and without NUL, which the
// system calls would take for its end, so that they would name another file.
bool IsUsablePath(const std::u16string& path);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it and
// renames it over `path`. On failure the temporary file is removed and `path`
// is left as it was.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

// Whether the Escape key is held down right now.
bool KeyboardEscDown();
