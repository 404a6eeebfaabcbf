#include <windows.h>

#include <random>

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
  bool Close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

bool IsRegularFile(const std::u16string& path) {
  const DWORD attr = GetFileAttributesW(Wide(path));
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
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

std::u16string TemporaryName(const std::u16string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char16_t kHex[] = u"0123456789abcdef";
  std::u16string name = path + u".";
  auto r = random();
  for (int i = 0; i < 8; ++i, r >>= 4) name += kHex[r & 0xF];
  return name + u".tmp";
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  if (!IsUsablePath(path)) return std::nullopt;
  Handle h(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!h.ok() || !GetFileSizeEx(h.get(), &size) || size.QuadPart > (1ll << 31))
    return std::nullopt;
  std::string bytes;
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.get(), buf, sizeof buf, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    bytes.append(buf, n);
  }
  return bytes;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) {
  if (!IsUsablePath(path)) return false;
  const std::u16string temp = TemporaryName(path);
  Handle h(CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr));
  if (!h.ok()) return false;
  const bool written = WriteAll(h.get(), bytes) && FlushFileBuffers(h.get()) && h.Close();
  if (!written ||
      !MoveFileExW(Wide(temp), Wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(Wide(temp));
    return false;
  }
  return true;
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
