// Holds a file open as another program would (the host, a virus scanner, a
// backup), for the tests of what the tool does meanwhile:
//   hold_file PATH ACCESS SHARING MILLISECONDS
// ACCESS is r, w or rw; SHARING is none or any of r, w and d (read, write,
// delete). Prints "held" on its own line once the file is open, then holds it
// for the time given and closes it. Exits with 1 when the file cannot be
// opened, 2 on a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

bool Flags(const wchar_t* text, DWORD read, DWORD write, DWORD del, DWORD& out) {
  out = 0;
  if (std::wcscmp(text, L"none") == 0) return true;
  for (const wchar_t* c = text; *c; ++c) {
    switch (*c) {
      case L'r': out |= read; break;
      case L'w': out |= write; break;
      case L'd':
        if (!del) return false;
        out |= del;
        break;
      default: return false;
    }
  }
  return out != 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  DWORD access = 0, sharing = 0;
  if (argc != 5 || !Flags(argv[2], GENERIC_READ, GENERIC_WRITE, 0, access) || access == 0 ||
      !Flags(argv[3], FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_DELETE, sharing)) {
    std::fprintf(stderr, "usage: hold_file PATH r|w|rw none|[r][w][d] MILLISECONDS\n");
    return 2;
  }
  const HANDLE h = CreateFileW(argv[1], access, sharing, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open the file (error %lu)\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)));
  CloseHandle(h);
  return 0;
}
