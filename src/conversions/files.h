// Text files as lists of lines, and the few file operations the tool needs.
// Paths are UTF-16 texts like every other text of the tool.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextFile {
  TextEncoding encoding = TextEncoding::Ansi;  // from the signature, else ANSI
  std::vector<std::u16string> lines;           // CR LF, LF and CR end a line
  // Whether every byte was read as a character: false where a sequence was
  // invalid in the encoding (and was read as U+FFFD), or where a UTF-16 text
  // holds a lone surrogate or an odd last byte. Such a text cannot be written
  // back as it was.
  bool lossless = true;
};

// Which file a name stood for when it was read: a file that another process
// has renamed into that place since has another identity.
struct FileIdentity {
  uint64_t volume = 0;  // the device; Windows leaves it 0 (files_win32.cpp)
  uint64_t index = 0;   // the file's number on it
  bool operator==(const FileIdentity&) const = default;
};

enum class ReadStatus {
  Read,
  Missing,     // nothing of that name
  Unreadable,  // there is something, but its content could not be read
};

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  FileIdentity identity;  // of the file read, when status is Read
};

// The whole content of a regular file. A file that another process holds
// open without sharing is tried again for a moment before it counts as
// unreadable.
FileBytes ReadFileWithStatus(const std::u16string& path);

// The same content handed to `each` piece by piece (of `piece` bytes), in
// order, as it is read, so that a large file is never held whole. The result
// has the status and the identity, not the bytes. A read that fails after
// the first piece reports the file unreadable, the pieces before having been
// handed over already.
FileBytes ReadFileInPieces(const std::u16string& path, size_t piece,
                           const std::function<void(std::string_view)>& each);

// The encoding that a file's signature (its byte-order mark) names, and the
// signature's length in bytes: Ansi and 0 where `head` begins with none.
struct TextSignature {
  TextEncoding encoding = TextEncoding::Ansi;
  size_t length = 0;
};
TextSignature SniffTextSignature(std::string_view head);

// The lines of a file's bytes, in the encoding its signature names.
TextFile DecodeTextFile(std::string_view bytes);
// The lines of a file that people edit by hand (the settings file), whose
// editors save UTF-8 with or without a signature, or the ANSI code page: the
// signature decides; without one, bytes that are valid UTF-8 are UTF-8
// (encoding Utf8), and any others the ANSI code page. Text in CP932 is almost
// never valid UTF-8: its double-byte characters begin with a byte 81-9F or
// E0-FC and its half-width katakana are single bytes A1-DF, while in UTF-8
// the bytes 80-BF only continue a character and a lead byte E0-EF needs two
// of them after it.
TextFile DecodeEditedTextFile(std::string_view bytes);
// Every line with CR LF: UTF-8 with signature (Utf8) or the ANSI code page
// without one (Ansi).
std::string EncodeTextLines(const std::vector<std::u16string>& lines, TextEncoding encoding);

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<TextFile> LoadTextLines(const std::u16string& path);

enum class ReplaceResult {
  Replaced,
  NoTemporary,  // no temporary file could be made or filled: `path` is untouched
  NotReplaced,  // the rename failed, also after retrying: `path` is untouched
};

// Whether a written file is flushed to stable storage before it counts as
// written. A file that must outlive a power cut is; one that another program
// reads within moments and that is replaced on every run need not wait for
// the disk.
enum class Durability { Flushed, Unflushed };

// Writes `bytes` to a temporary file in the folder of `path`, flushes it
// (unless `durability` is Unflushed) and renames it over `path`. A rename
// refused because another process has the file open is retried for a moment.
// On failure the temporary file is closed and removed, and `path` is left as
// it was. A read-only `path` is replaced only with `overrideReadOnly`.
// A `path` that is a symbolic link is written through: the file it leads to
// is replaced (its temporary file made beside it), and the link stays. The
// new file keeps the old one's permissions (natively) or its hidden and
// system attributes (on Windows).
ReplaceResult ReplaceFileBytes(const std::u16string& path, std::string_view bytes,
                               bool overrideReadOnly = false,
                               Durability durability = Durability::Flushed);

// EncodeTextLines, then ReplaceFileBytes: on failure the old file, if any, is
// left as it was and the result is false.
bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   TextEncoding encoding);

// Writes the answer over the host's exchange file, of which `request` is the
// identity as it was read (none when there was no request). The host carries
// out whatever the file holds once the tool has ended, so the file must end
// as the complete answer or, when the answer cannot be written, not at all:
// never as the request, which the host would carry out a second time.
// - The answer replaces the file atomically, a read-only one included.
// - Where no temporary file can be made beside it (a read-only folder, a full
//   disk), or the rename is refused (another program holds the file open, a
//   sticky folder and a request of another user), the request is overwritten
//   in place, sharing the file with whoever holds it.
// - When neither works, the request is removed, or emptied where it cannot be
//   removed; a file that another run has put in its place since is left alone.
// The answer is not flushed to the disk: the host reads it as soon as the
// tool has ended and replaces it with a new request on every use, so waiting
// for the disk would only make every run slower. Each step is still checked,
// so a full disk or a failed write never leaves a part of an answer.
bool SaveAnswerBytes(const std::u16string& path, std::string_view bytes,
                     const std::optional<FileIdentity>& request);

// Ends the exchange as a failed answer does, for a run that has no answer to
// give (the request could not be read, or memory ran out): the request is
// removed, or emptied where it cannot be removed, while it is still the file
// `request`. False when it is still there with content.
bool DiscardRequest(const std::u16string& path, const FileIdentity& request);

// The identity of the regular file at `path` (through a symbolic link), found
// without reading it: also for a file that cannot be read, or that another
// program holds open without sharing. Nothing when there is no such file.
std::optional<FileIdentity> IdentifyFile(const std::u16string& path);

bool FileExistsSafe(const std::u16string& fn);
bool DeleteFileSafe(const std::u16string& fn);

// Full path of the running executable.
std::u16string ExecutablePath();
