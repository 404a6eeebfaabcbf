// What the fuzz targets share: a folder of their own for the files the tool
// reads and writes (in memory where the system has /dev/shm, so that a
// target runs at the speed of the code rather than of the disk), and a
// check that stops the fuzzer with a message.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "conversions/codepage.h"

namespace fuzz {

// The process's own folder, made once and removed at exit.
inline const std::string& Folder() {
  static const std::string folder = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string name = std::string(base) + "/tavik-fuzz-XXXXXX";
    if (!::mkdtemp(name.data())) std::abort();
    static const std::string removal = "rm -rf '" + name + "'";
    std::atexit([] { (void)std::system(removal.c_str()); });
    return name;
  }();
  return folder;
}

inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }
inline std::u16string Path16(const std::string& name) { return Utf8ToUtf16(PathOf(name)); }

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A broken promise of the code under test: report it and stop, so that
// libFuzzer keeps the input.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
