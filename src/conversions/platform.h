// What the conversions need from the operating system; posix/ and win32/ hold
// one implementation each (with the file operations of files.h that need the
// system).
#pragma once

#include <string>
#include <string_view>

#include "conversions/files.h"

// A name that may go to the system: not empty and without NUL, which the
// system calls would take for its end, so that they would name another file.
bool IsUsablePath(const std::u16string& path);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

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
