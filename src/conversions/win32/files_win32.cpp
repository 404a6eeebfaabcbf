#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>

#include "conversions/files.h"
#include "conversions/platform.h"

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool Close() { return CloseHandle(Release()) != 0; }
  HANDLE Release() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }

 private:
  HANDLE h_;
};

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

bool IsRegularFile(const std::u16string& path) {
  const DWORD attr = GetFileAttributesW(Wide(path));
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

void ClearReadOnly(const std::u16string& path) {
  const DWORD attr = GetFileAttributesW(Wide(path));
  if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_READONLY)) return;
  const DWORD cleared = attr & ~DWORD{FILE_ATTRIBUTE_READONLY};
  SetFileAttributesW(Wide(path), cleared ? cleared : FILE_ATTRIBUTE_NORMAL);
}

// A file's index, the number its volume knows it by, is all of its identity
// that is asked: a file that another run renamed into the place lies on the
// same volume, since a rename does not cross volumes, and two files of one
// volume never share an index. GetFileInformationByHandle would add the
// volume's serial number, which Wine asks of its mount manager, another
// process, on every call; the index and the attributes it answers itself.
// The index comes from NtQueryInformationFile, which NTDLL exports in every
// version of Windows; no function of KERNEL32 gives it alone before Windows 8
// (FileIdInfo, which Wine also answers by the mount manager). It is looked up
// once, before main, so that no guarded static starts the threads library in
// a direct run.
using QueryInformationFile = NTSTATUS(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG,
                                              FILE_INFORMATION_CLASS);
const QueryInformationFile kQueryInformationFile = [] {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll ? reinterpret_cast<QueryInformationFile>(
                     reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationFile")))
               : nullptr;
}();

std::optional<FileIdentity> IdentityOf(HANDLE h) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
      (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  LARGE_INTEGER index{};  // FILE_INTERNAL_INFORMATION
  IO_STATUS_BLOCK status{};
  if (kQueryInformationFile) {
    if (kQueryInformationFile(h, &status, &index, sizeof index, FileInternalInformation) < 0)
      return std::nullopt;
    return FileIdentity{0, static_cast<uint64_t>(index.QuadPart)};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return std::nullopt;
  return FileIdentity{0, uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

bool IsSameFile(HANDLE h, const FileIdentity& expected) { return IdentityOf(h) == expected; }

// Another program that holds a file open without sharing usually lets go
// within a moment (a virus scanner, a backup, a second run of this tool), so
// such a refusal is tried again for about a second before it counts.
bool IsTransient(DWORD error, bool accessDenied) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         (accessDenied && error == ERROR_ACCESS_DENIED);
}

template <class Attempt>
bool Retrying(Attempt attempt, bool accessDenied) {
  constexpr int kAttempts = 20;
  constexpr DWORD kPauseMs = 50;
  for (int i = 1;; ++i) {
    if (attempt()) return true;
    if (i == kAttempts || !IsTransient(GetLastError(), accessDenied)) return false;
    Sleep(kPauseMs);
  }
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool Truncate(HANDLE h) {
  LARGE_INTEGER zero{};
  return SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

// The name only has to be new: CREATE_NEW refuses a file that is there, and
// the caller tries another name then. It is mixed from the clock, the
// process and a count, which KERNEL32 gives: std::random_device asks msvcrt's
// rand_s, which loads ADVAPI32 and two DLLs more, a good part of a direct
// run's own time.
std::u16string TemporaryName(const std::u16string& path) {
  static uint64_t count = 0;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  uint64_t r = (uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) ^
               uint64_t{GetCurrentProcessId()} << 40 ^ ++count * 0x9E3779B97F4A7C15u;
  // The finaliser of SplitMix64: every bit of the inputs moves every bit
  // of the eight hex digits.
  r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9u;
  r = (r ^ (r >> 27)) * 0x94D049BB133111EBu;
  r ^= r >> 31;
  static const char16_t kHex[] = u"0123456789abcdef";
  std::u16string name = path + u".";
  for (int i = 0; i < 8; ++i, r >>= 4) name += kHex[r & 0xF];
  return name + u".tmp";
}

enum class Attempt { Done, Missing, Failed };

struct OpenedFile {
  Attempt outcome = Attempt::Failed;
  HANDLE h = INVALID_HANDLE_VALUE;  // the caller's to close when Done
  FileIdentity identity{};
  uint64_t size = 0;
};

// One attempt to open the file for reading; Failed leaves the error in
// GetLastError.
OpenedFile OpenForReading(const std::u16string& path) {
  // Sharing the deletion too, so that reading never stops another run from
  // renaming its answer into place.
  Handle h(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {Attempt::Missing};
    return {};
  }
  const std::optional<FileIdentity> identity = IdentityOf(h.get());
  LARGE_INTEGER size{};
  if (!identity || !GetFileSizeEx(h.get(), &size) || size.QuadPart < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  return {Attempt::Done, h.Release(), *identity, static_cast<uint64_t>(size.QuadPart)};
}

// Reads up to `room` bytes into `into`; false on an error.
bool ReadSome(HANDLE h, char* into, size_t room, size_t& got) {
  DWORD n = 0;
  const DWORD ask = static_cast<DWORD>(std::min<size_t>(room, size_t{1} << 30));
  if (!ReadFile(h, into, ask, &n, nullptr)) return false;
  got = n;
  return true;
}

// One attempt to read the whole file; Failed leaves the error in GetLastError.
Attempt ReadOnce(const std::u16string& path, FileBytes& result) {
  const OpenedFile file = OpenForReading(path);
  if (file.outcome != Attempt::Done) return file.outcome;
  const Handle h(file.h);
  // A file held whole must fit the memory's half of the address space; a
  // larger one is read in pieces (ReadFileInPieces) or not at all.
  if (file.size >= (uint64_t{1} << 31)) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return Attempt::Failed;
  }
  // Read straight into one buffer of the file's size and one byte more, so
  // that the read that finds the end needs no growth; a file that grows
  // meanwhile is read on.
  std::string bytes(static_cast<size_t>(file.size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() + 65536);
    size_t n = 0;
    if (!ReadSome(h.get(), bytes.data() + have, bytes.size() - have, n)) return Attempt::Failed;
    if (n == 0) break;
    have += n;
  }
  bytes.resize(have);
  result.bytes = std::move(bytes);
  result.identity = file.identity;
  return Attempt::Done;
}

}  // namespace

FileBytes ReadFileWithStatus(const std::u16string& path) {
  FileBytes result;
  if (!IsUsablePath(path)) return result;
  Attempt outcome = Attempt::Failed;
  Retrying([&] { return (outcome = ReadOnce(path, result)) != Attempt::Failed; }, false);
  result.status = outcome == Attempt::Done      ? ReadStatus::Read
                  : outcome == Attempt::Missing ? ReadStatus::Missing
                                                : ReadStatus::Unreadable;
  return result;
}

// As natively, the file is read a block at a time and handed over as it is
// read, so that a large request is never held whole. An open that another
// program refuses for a moment is tried again, as for a whole read; so is a
// read that a lock on part of the file refuses, where it left off.
FileBytes ReadFileInPieces(const std::u16string& path, size_t piece,
                           const std::function<void(std::string_view)>& each) {
  FileBytes result;
  if (!IsUsablePath(path)) return result;
  OpenedFile file;
  Retrying([&] { return (file = OpenForReading(path)).outcome != Attempt::Failed; }, false);
  if (file.outcome != Attempt::Done) {
    result.status = file.outcome == Attempt::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    return result;
  }
  const Handle h(file.h);
  result.status = ReadStatus::Unreadable;
  std::string buffer(ReadBlockBytes(file.size, piece), '\0');
  for (;;) {
    size_t n = 0;
    if (!Retrying([&] { return ReadSome(h.get(), buffer.data(), buffer.size(), n); }, false))
      return result;
    if (n == 0) break;
    HandOver(std::string_view(buffer.data(), n), piece, each);
  }
  result.status = ReadStatus::Read;
  result.identity = file.identity;
  return result;
}

namespace {
bool Flush(HANDLE h, Durability durability) {
  return durability == Durability::Unflushed || FlushFileBuffers(h);
}

// The file a save replaces: its attributes, and the path of the file that
// `given` stands for. Through a symbolic link that is the file at its end,
// which the other programs read through it; otherwise, a link that leads
// nowhere included, `given` itself. The system names the end of the link
// of the open file (Wine also for a link of the Unix file system, which it
// shows as a plain file), so every save asks: one open whose attributes
// replace the two lookups by name that the save made before.
struct SaveTarget {
  std::u16string path;
  DWORD attr = INVALID_FILE_ATTRIBUTES;
};

SaveTarget TargetOf(const std::u16string& given) {
  const Handle h(CreateFileW(Wide(given), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FILE_BASIC_INFO basic{};
  if (!h.ok() || !GetFileInformationByHandleEx(h.get(), FileBasicInfo, &basic, sizeof basic))
    return {given, GetFileAttributesW(Wide(given))};  // nothing there, or a folder
  std::u16string target(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h.get(), reinterpret_cast<wchar_t*>(target.data()),
                                              static_cast<DWORD>(target.size()), VOLUME_NAME_DOS);
    if (n == 0) return {given, basic.FileAttributes};
    if (n < target.size()) {
      target.resize(n);
      return {std::move(target), basic.FileAttributes};
    }
    target.resize(n + 1);
  }
}

}  // namespace

ReplaceResult ReplaceFileBytes(const std::u16string& given, std::string_view bytes,
                               bool overrideReadOnly, Durability durability) {
  if (!IsUsablePath(given)) return ReplaceResult::NotReplaced;
  const SaveTarget target = TargetOf(given);
  const std::u16string& path = target.path;
  const DWORD attr = target.attr;
  const bool exists = attr != INVALID_FILE_ATTRIBUTES;
  if (exists && (attr & FILE_ATTRIBUTE_DIRECTORY)) return ReplaceResult::NotReplaced;
  const bool readOnly = exists && (attr & FILE_ATTRIBUTE_READONLY);
  if (!overrideReadOnly && readOnly) return ReplaceResult::NotReplaced;
  // The new file keeps the old one's hidden and system attributes, which a
  // user or a tool gave it on purpose.
  const DWORD kept = exists ? attr & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) : 0;
  std::u16string temp;
  {
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 8 && created == INVALID_HANDLE_VALUE; ++attempt) {
      temp = TemporaryName(path);
      created = CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
      if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    Handle h(created);
    if (!h.ok()) return ReplaceResult::NoTemporary;
    const bool written = WriteAll(h.get(), bytes) && Flush(h.get(), durability);
    // The handle shares nothing, so the file can only be removed once it is
    // closed: on a full disk a leftover would take the space of every later
    // answer.
    const bool closed = h.Close();
    if (!written || !closed) {
      DeleteFileW(Wide(temp));
      return ReplaceResult::NoTemporary;
    }
  }
  if (overrideReadOnly && readOnly) ClearReadOnly(path);
  const bool moved = Retrying(
      [&] {
        const DWORD through = durability == Durability::Flushed ? MOVEFILE_WRITE_THROUGH : 0;
        return MoveFileExW(Wide(temp), Wide(path), MOVEFILE_REPLACE_EXISTING | through) != 0;
      },
      true);
  if (!moved) {
    DeleteFileW(Wide(temp));
    return ReplaceResult::NotReplaced;
  }
  return ReplaceResult::Replaced;
}

bool OverwriteFileBytes(const std::u16string& path, std::string_view bytes,
                        const FileIdentity& expected, Durability durability) {
  if (!IsUsablePath(path)) return false;
  ClearReadOnly(path);
  // Shared as the reading shares: another program that holds the file open
  // (the host, a virus scanner), and so keeps it from being replaced, still
  // lets it be written.
  HANDLE opened = INVALID_HANDLE_VALUE;
  Retrying(
      [&] {
        opened = CreateFileW(Wide(path), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return opened != INVALID_HANDLE_VALUE;
      },
      false);
  Handle h(opened);
  if (!h.ok() || !IsSameFile(h.get(), expected) || !Truncate(h.get())) return false;
  const bool written = WriteAll(h.get(), bytes) && Flush(h.get(), durability);
  return h.Close() && written;
}

namespace {

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

// The identity of the file at `path` as its folder lists it. Wine opens no
// file that its user may not read, not even for its attributes or to remove
// it; the folder still lists it, with the index by which an open file is
// known (the same on Windows, where such a file can be opened for its
// attributes and this is not needed).
std::optional<FileIdentity> ListedIdentity(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  if (sep == std::u16string::npos || sep + 1 == path.size()) return std::nullopt;
  const std::u16string folder = path.substr(0, sep + 1);
  const std::u16string_view name = std::u16string_view(path).substr(sep + 1);
  const Handle dir(CreateFileW(Wide(folder), FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!dir.ok()) return std::nullopt;
  alignas(8) static char listing[32 * 1024];
  for (auto kind = FileIdBothDirectoryRestartInfo;
       GetFileInformationByHandleEx(dir.get(), kind, listing, sizeof listing);
       kind = FileIdBothDirectoryInfo) {
    for (size_t at = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(listing + at);
      const std::u16string_view listed(reinterpret_cast<const char16_t*>(entry->FileName),
                                       entry->FileNameLength / sizeof(char16_t));
      if (!(entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && SameNameIgnoringCase(listed, name))
        return FileIdentity{0, static_cast<uint64_t>(entry->FileId.QuadPart)};
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
  return std::nullopt;
}

// Removes the file at `path`, which cannot be opened, by renaming an empty
// file of this run over it and removing that: the rename asks only the
// folder. False when the folder refuses.
bool ReplaceUnopenable(const std::u16string& path) {
  const std::u16string temp = TemporaryName(path);
  Handle h(CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr));
  if (!h.ok() || !h.Close()) return false;
  if (!MoveFileExW(Wide(temp), Wide(path), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(Wide(temp));
    return false;
  }
  DeleteFileW(Wide(path));  // an empty file left, if not, holds nothing for the host
  return true;
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::u16string& path) {
  if (!IsUsablePath(path)) return std::nullopt;
  // The attributes alone: no other program's sharing refuses them.
  const Handle h(CreateFileW(Wide(path), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.ok()) return IdentityOf(h.get());
  if (GetLastError() != ERROR_ACCESS_DENIED) return std::nullopt;
  return ListedIdentity(path);
}

bool DiscardFile(const std::u16string& path, const FileIdentity& expected) {
  if (!IsUsablePath(path)) return false;
  {
    HANDLE opened = INVALID_HANDLE_VALUE;
    Retrying(
        [&] {
          opened = CreateFileW(Wide(path), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
          return opened != INVALID_HANDLE_VALUE;
        },
        false);
    Handle h(opened);
    if (!h.ok()) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
      if (error == ERROR_ACCESS_DENIED && ListedIdentity(path) == expected)
        return ReplaceUnopenable(path);
    } else {
      if (!IsSameFile(h.get(), expected)) return false;
      // A read-only file refuses deletion until the attribute is cleared.
      FILE_BASIC_INFO basic{};
      if (GetFileInformationByHandleEx(h.get(), FileBasicInfo, &basic, sizeof basic) &&
          (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        basic.FileAttributes &= ~DWORD{FILE_ATTRIBUTE_READONLY};
        if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(h.get(), FileBasicInfo, &basic, sizeof basic);
      }
      FILE_DISPOSITION_INFO dispose{TRUE};
      const bool marked =
          SetFileInformationByHandle(h.get(), FileDispositionInfo, &dispose, sizeof dispose);
      h.Close();
      // The removal happens when the handle closes, and may fail then (Wine
      // reports the mark as set in a sticky folder, then cannot remove
      // another user's file): what counts is whether the file is gone.
      if (marked && IdentifyFile(path) != expected) return true;
    }
  }
  // Where it cannot be removed it may still be emptied.
  ClearReadOnly(path);
  Handle h(CreateFileW(Wide(path), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return h.ok() && IsSameFile(h.get(), expected) && Truncate(h.get());
}

bool FileExistsSafe(const std::u16string& fn) { return IsUsablePath(fn) && IsRegularFile(fn); }

bool DeleteFileSafe(const std::u16string& fn) {
  return IsUsablePath(fn) && DeleteFileW(Wide(fn)) != 0;
}

std::u16string ExecutablePath() {
  std::u16string buf(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buf.data()),
                                       static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      return buf;
    }
    buf.resize(buf.size() * 2);
  }
}

bool KeyboardEscDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }
