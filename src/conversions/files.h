// Text files as lists of lines, and the few file operations the tool needs.
// Paths are UTF-16 texts like every other text of the tool.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextFile {
  TextEncoding encoding = TextEncoding::Ansi;  // from the signature, else ANSI
  std::vector<std::u16string> lines;           // CR LF, LF and CR end a line
};

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<TextFile> LoadTextLines(const std::u16string& path);

// Writes every line with CR LF: UTF-8 with signature (Utf8) or the ANSI code
// page without one (Ansi). The file is replaced atomically: on failure the old
// file, if any, is left as it was and the result is false.
bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   TextEncoding encoding);

bool FileExistsSafe(const std::u16string& fn);
bool DeleteFileSafe(const std::u16string& fn);

// Full path of the running executable.
std::u16string ExecutablePath();
