// Reads the version resource of the built Tavik.exe the way Explorer's
// property page does, with GetFileVersionInfoW, so that a fault in the
// resource script or in the numbers CMake fills in shows here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t* const kExe = TAVIK_EXE_PATH;

std::vector<unsigned char> VersionBlock() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(kExe, &ignored);
  std::vector<unsigned char> block(size);
  if (size == 0 || !GetFileVersionInfoW(kExe, 0, size, block.data())) block.clear();
  return block;
}

std::wstring Text(const std::vector<unsigned char>& block, const std::wstring& name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = L"\\StringFileInfo\\041104B0\\" + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
  return std::wstring(static_cast<const wchar_t*>(value));  // length counts the terminator
}

TEST(VersionResource, NumbersAreTheProjectVersion) {
  const auto block = VersionBlock();
  ASSERT_FALSE(block.empty()) << "no version resource in Tavik.exe";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD ms = MAKELONG(TAVIK_VERSION_MINOR, TAVIK_VERSION_MAJOR);
  const DWORD ls = MAKELONG(0, TAVIK_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, ms);
  EXPECT_EQ(fixed->dwFileVersionLS, ls);
  EXPECT_EQ(fixed->dwProductVersionMS, ms);
  EXPECT_EQ(fixed->dwProductVersionLS, ls);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionResource, TextsAreJapaneseUnicode) {
  const auto block = VersionBlock();
  ASSERT_FALSE(block.empty());
  struct Translation { WORD language, codepage; }* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, sizeof *translation);
  EXPECT_EQ(translation->language, 0x0411);  // Japanese
  EXPECT_EQ(translation->codepage, 1200);    // UTF-16

  const std::wstring version = L"" TAVIK_VERSION_WTEXT;
  struct Case { const wchar_t* name; std::wstring expected; } cases[] = {
      {L"ProductName", L"Tavik"},
      // The same words as the window's title, so that the file and the window agree.
      {L"FileDescription", L"Tavik - 円ソリッドの作図"},
      {L"FileVersion", version},
      {L"ProductVersion", version},
      {L"OriginalFilename", L"Tavik.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(block, c.name), c.expected) << c.name;
  EXPECT_NE(Text(block, L"LegalCopyright").find(L"MIT"), std::wstring::npos);
}

TEST(VersionResource, HasTheApplicationIcon) {
  HMODULE exe = LoadLibraryExW(kExe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // Every size that the icon file holds, as Explorer chooses among them.
  for (const int size : {16, 32, 48}) {
    HANDLE icon = LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
    EXPECT_NE(icon, nullptr) << size;
    if (icon) DestroyIcon(static_cast<HICON>(icon));
  }
  FreeLibrary(exe);
}

}  // namespace
