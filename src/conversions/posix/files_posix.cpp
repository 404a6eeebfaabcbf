#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "conversions/codepage.h"
#include "conversions/files.h"
#include "conversions/platform.h"

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Native(const std::u16string& path) { return Utf16ToUtf8(path); }

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// The open file `fd` is a regular file with the identity `expected`.
bool IsSameFile(int fd, const FileIdentity& expected) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IdentityOf(st) == expected;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string TemporaryName(const std::string& path) {
  // Eight bytes from the kernel cost one system call; std::random_device
  // first asks the processor for its features, which a virtual machine traps,
  // and the generator it seeds fills 2.5 KiB of state: about a hundredth of
  // a small run. The generator stays for a kernel that cannot give them.
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    static std::mt19937_64 random{std::random_device{}()};
    bits = random();
  }
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%08llx.tmp",
                static_cast<unsigned long long>(bits & 0xFFFFFFFFu));
  return path + suffix;
}

// Opens a regular file for reading. Where that fails, `result` says whether
// the file is missing (nothing there) or there but unreadable; on success it
// says unreadable until the caller has read it all. The open does not wait:
// a FIFO (or a link to one) in the file's place would hold an open for
// reading until some writer came, and is refused by its type instead; on a
// regular file the flag changes nothing.
Fd OpenRegularFile(const std::u16string& path, FileBytes& result, struct stat& st) {
  if (!IsUsablePath(path)) return Fd(-1);
  Fd fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR) result.status = ReadStatus::Unreadable;
    return fd;
  }
  result.status = ReadStatus::Unreadable;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd(-1);
  return fd;
}

}  // namespace

FileBytes ReadFileWithStatus(const std::u16string& path) {
  FileBytes result;
  struct stat st {};
  Fd fd = OpenRegularFile(path, result, st);
  if (fd.get() < 0) return result;
  // One buffer of the file's size and one byte more, so that the read that
  // finds the end needs no growth; a file that grows meanwhile is read on.
  std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() + 65536);
    const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return result;
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  bytes.resize(have);
  result.status = ReadStatus::Read;
  result.bytes = std::move(bytes);
  result.identity = IdentityOf(st);
  return result;
}

// The file is read a block at a time and handed over as it is read, so that
// a large request is never held whole; a file that grows meanwhile is read on.
FileBytes ReadFileInPieces(const std::u16string& path, size_t piece,
                           const std::function<void(std::string_view)>& each) {
  FileBytes result;
  struct stat st {};
  Fd fd = OpenRegularFile(path, result, st);
  if (fd.get() < 0) return result;
  const size_t fileSize = static_cast<size_t>(std::max<off_t>(st.st_size, 0));
  std::string buffer(ReadBlockBytes(fileSize, piece), '\0');
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return result;
    if (n == 0) break;
    HandOver(std::string_view(buffer.data(), static_cast<size_t>(n)), piece, each);
  }
  result.status = ReadStatus::Read;
  result.identity = IdentityOf(st);
  return result;
}

namespace {
bool Flush(int fd, Durability durability) {
  return durability == Durability::Unflushed || ::fsync(fd) == 0;
}

// The file that `name` stands for: where it is a symbolic link (or a chain
// of them), the file at its end, which the other programs read through it;
// otherwise, a link that leads nowhere included, `name` itself.
std::string WrittenThrough(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char* const resolved = ::realpath(name.c_str(), nullptr);
  if (!resolved) return name;
  std::string target(resolved);
  std::free(resolved);
  return target;
}
}  // namespace

ReplaceResult ReplaceFileBytes(const std::u16string& path, std::string_view bytes,
                               bool overrideReadOnly, Durability durability) {
  if (!IsUsablePath(path)) return ReplaceResult::NotReplaced;
  const std::string name = WrittenThrough(Native(path));
  // rename() ignores the target's own permissions; a file its owner made
  // read-only keeps its content unless the caller says otherwise.
  if (!overrideReadOnly && ::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0)
    return ReplaceResult::NotReplaced;
  struct stat old {};
  const bool existed = ::stat(name.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string temp = TemporaryName(name);
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return ReplaceResult::NoTemporary;
  // The new file keeps the old one's permissions (a settings file its user
  // keeps private stays so); the creation's own are the umask's.
  if (existed) (void)::fchmod(fd.get(), old.st_mode & 07777);
  const bool written = WriteAll(fd.get(), bytes) && Flush(fd.get(), durability);
  const bool closed = fd.Close();
  if (!written || !closed) {
    ::unlink(temp.c_str());
    return ReplaceResult::NoTemporary;
  }
  if (::rename(temp.c_str(), name.c_str()) != 0) {
    ::unlink(temp.c_str());
    return ReplaceResult::NotReplaced;
  }
  return ReplaceResult::Replaced;
}

bool OverwriteFileBytes(const std::u16string& path, std::string_view bytes,
                        const FileIdentity& expected, Durability durability) {
  if (!IsUsablePath(path)) return false;
  Fd fd(::open(Native(path).c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0 || !IsSameFile(fd.get(), expected)) return false;
  if (::ftruncate(fd.get(), 0) != 0) return false;
  const bool written = WriteAll(fd.get(), bytes) && Flush(fd.get(), durability);
  return fd.Close() && written;
}

bool DiscardFile(const std::u16string& path, const FileIdentity& expected) {
  if (!IsUsablePath(path)) return false;
  const std::string name = Native(path);
  // The identity is asked of the name, not of an open file: a request that
  // may not be read is still removed. A link is removed as the name the host
  // reads; the file it leads to stays.
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || IdentityOf(st) != expected) return false;
  if (::unlink(name.c_str()) == 0) return true;
  // A folder that refuses the removal may still let the file be emptied.
  Fd fd(::open(name.c_str(), O_WRONLY | O_CLOEXEC));
  return fd.get() >= 0 && IsSameFile(fd.get(), expected) && ::ftruncate(fd.get(), 0) == 0;
}

std::optional<FileIdentity> IdentifyFile(const std::u16string& path) {
  struct stat st {};
  if (!IsUsablePath(path) || ::stat(Native(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return IdentityOf(st);
}

bool FileExistsSafe(const std::u16string& fn) {
  return IsUsablePath(fn) && IsRegularFile(Native(fn));
}

bool DeleteFileSafe(const std::u16string& fn) {
  if (!IsUsablePath(fn)) return false;
  const std::string name = Native(fn);
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(name.c_str()) == 0;
}

std::u16string ExecutablePath() {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return Utf8ToUtf16(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

// There is no keyboard to ask natively; tests drive the key through
// SetEscKeySource.
bool KeyboardEscDown() { return false; }
