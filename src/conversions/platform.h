// What the conversions need from the operating system; posix/ and win32/ hold
// one implementation each (with the file operations of files.h that need the
// system).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "conversions/files.h"

// A name that may go to the system: not empty and without NUL, which the
// system calls would take for its end, so that they would name another file.
bool IsUsablePath(const std::u16string& path);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

// The block ReadFileInPieces reads at a time: at least 64 KiB, but no larger
// than the file and one byte (the read that finds the end needs no second
// block), so that a small request touches no more memory than it needs.
inline size_t ReadBlockBytes(uint64_t fileSize, size_t piece) {
  return static_cast<size_t>(std::min<uint64_t>(fileSize + 1, std::max<size_t>(piece, 65536)));
}
// Hands a block that ReadFileInPieces read over in pieces of `piece` bytes
// (at least one), so that small pieces cost no system call each.
inline void HandOver(std::string_view block, size_t piece,
                     const std::function<void(std::string_view)>& each) {
  piece = std::max<size_t>(piece, 1);
  for (size_t at = 0; at < block.size(); at += piece) each(block.substr(at, piece));
}

// Overwrites the file at `path` in place, but only while it is still the file
// `expected`; clears a read-only attribute first. False when nothing was
// written or the write stopped part-way (the file may then be cut short).
bool OverwriteFileBytes(const std::u16string& path, std::string_view bytes,
                        const FileIdentity& expected, Durability durability);

// Removes the file at `path` if it is still the file `expected`; where it
// cannot be removed, cuts it to no bytes. True when the file is gone or empty.
bool DiscardFile(const std::u16string& path, const FileIdentity& expected);

// Whether the Escape key is held down right now.
bool KeyboardEscDown();
