// Reads the import tables of the built Tavik.exe (the ordinary one and the
// delay-load one) from the file, and holds them against the functions that
// Windows 7 SP1 exports: an import newer than that would make an older
// Windows refuse to start the tool at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class PeFile {
 public:
  explicit PeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    if (U16(0) != 0x5A4D) return;  // "MZ"
    pe_ = U32(0x3C);
    if (U32(pe_) != 0x00004550 || U16(pe_ + 24) != 0x20B) return;  // "PE\0\0", PE32+
    sections_ = pe_ + 24 + U16(pe_ + 20);
    sectionCount_ = U16(pe_ + 6);
    valid_ = true;
  }

  bool Valid() const { return valid_; }
  uint16_t SubsystemVersion() const { return Version(pe_ + 24 + 48); }
  uint16_t OsVersion() const { return Version(pe_ + 24 + 40); }

  // "DLL!NAME" (the DLL in capitals; "DLL!#N" for an import by ordinal).
  std::set<std::string> Imports() const {
    std::set<std::string> found;
    // The ordinary imports: 20-byte descriptors up to an empty one.
    for (uint32_t d = Offset(Directory(1)); d && U32(d + 12); d += 20) {
      AddNames(found, Name(Offset(U32(d + 12))), U32(d) ? U32(d) : U32(d + 16));
    }
    // The delay-loaded ones. GNU ld leaves the delay-load directory empty,
    // so their 32-byte descriptors are looked for in every section: the
    // attributes 1 (addresses relative to the image, as both GNU and
    // Microsoft tools write them), a DLL's name, and a module handle, an
    // address table and a name table inside the image.
    for (uint32_t s = 0; s < sectionCount_; ++s) {
      const uint32_t header = sections_ + 40 * s;
      const uint32_t start = U32(header + 20), end = start + U32(header + 16);
      for (uint32_t d = start; d + 32 <= end && d + 32 <= bytes_.size(); d += 4) {
        if (U32(d) != 1) continue;
        const auto rva = [&](uint32_t field) { return U32(d + field); };
        const std::string dll = Name(Offset(rva(4)));
        if (dll.size() < 5 || !Offset(rva(12)) || !Offset(rva(16)) || !Offset(rva(8))) continue;
        std::string ext = dll.substr(dll.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".dll") continue;
        AddNames(found, dll, rva(16));
      }
    }
    return found;
  }

 private:
  uint16_t Version(uint32_t at) const {
    return static_cast<uint16_t>(U16(at) << 8 | U16(at + 2));
  }
  uint32_t Directory(int index) const { return U32(pe_ + 24 + 112 + 8 * index); }

  // The file offset of an address relative to the image, or 0.
  uint32_t Offset(uint32_t rva) const {
    for (uint32_t s = 0; rva && s < sectionCount_; ++s) {
      const uint32_t header = sections_ + 40 * s;
      const uint32_t start = U32(header + 12), size = std::max(U32(header + 8), U32(header + 16));
      if (rva >= start && rva < start + size) return rva - start + U32(header + 20);
    }
    return 0;
  }

  std::string Name(uint32_t at) const {
    std::string name;
    for (; at && at < bytes_.size() && bytes_[at]; ++at) name += bytes_[at];
    return name;
  }

  void AddNames(std::set<std::string>& found, std::string dll, uint32_t table) const {
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (uint32_t t = Offset(table); t && U64(t); t += 8) {
      const uint64_t entry = U64(t);
      found.insert(dll + "!" +
                   (entry >> 63 ? "#" + std::to_string(entry & 0xFFFF)
                                : Name(Offset(static_cast<uint32_t>(entry)) + 2)));
    }
  }

  uint64_t Read(uint32_t at, int size) const {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
      value = value << 8 | (at + i < bytes_.size() ? static_cast<unsigned char>(bytes_[at + i]) : 0);
    }
    return value;
  }
  uint16_t U16(uint32_t at) const { return static_cast<uint16_t>(Read(at, 2)); }
  uint32_t U32(uint32_t at) const { return static_cast<uint32_t>(Read(at, 4)); }
  uint64_t U64(uint32_t at) const { return Read(at, 8); }

  std::vector<char> bytes_;
  uint32_t pe_ = 0, sections_ = 0, sectionCount_ = 0;
  bool valid_ = false;
};

std::set<std::string> Windows7Functions() {
  std::ifstream in(std::filesystem::path(WINDOWS7_IMPORTS));
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') names.insert(line);
  }
  return names;
}

TEST(ImportsTest, EveryImportIsAFunctionOfWindows7) {
  const PeFile exe{std::filesystem::path(TAVIK_EXE_PATH)};
  ASSERT_TRUE(exe.Valid());
  const std::set<std::string> imports = exe.Imports();
  // The reader found the tables: the window's and the start-up's functions.
  EXPECT_TRUE(imports.count("USER32.DLL!CreateWindowExW"));
  EXPECT_TRUE(imports.count("KERNEL32.DLL!GetModuleHandleW"));
  const std::set<std::string> allowed = Windows7Functions();
  ASSERT_FALSE(allowed.empty());
  for (const std::string& import : imports) {
    EXPECT_TRUE(allowed.count(import)) << import << " is not known to be in Windows 7 SP1";
  }
}

// The per-monitor DPI functions came with Windows 10 and 8.1; they are looked
// up at run time, never imported.
TEST(ImportsTest, TheNewerDpiFunctionsAreNeverImported) {
  const std::set<std::string> imports = PeFile(std::filesystem::path(TAVIK_EXE_PATH)).Imports();
  const std::set<std::string> allowed = Windows7Functions();
  for (const char* name :
       {"USER32.DLL!GetDpiForWindow", "USER32.DLL!GetDpiForSystem",
        "USER32.DLL!AdjustWindowRectExForDpi", "USER32.DLL!SetThreadDpiAwarenessContext",
        "USER32.DLL!SetProcessDpiAwarenessContext", "USER32.DLL!SystemParametersInfoForDpi",
        "USER32.DLL!GetSystemMetricsForDpi", "SHCORE.DLL!GetDpiForMonitor"}) {
    EXPECT_FALSE(imports.count(name)) << name;
    EXPECT_FALSE(allowed.count(name)) << name << " is no function of Windows 7";
  }
}

TEST(ImportsTest, TheHeaderAsksForNoWindowsNewerThan7) {
  const PeFile exe{std::filesystem::path(TAVIK_EXE_PATH)};
  ASSERT_TRUE(exe.Valid());
  constexpr uint16_t kWindows7 = 6 << 8 | 1;
  EXPECT_LE(exe.SubsystemVersion(), kWindows7);
  EXPECT_LE(exe.OsVersion(), kWindows7);
}

}  // namespace
