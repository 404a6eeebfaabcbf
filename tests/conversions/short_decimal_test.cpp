// The shortcut for short decimals against a plain reading of what one is and
// against from_chars: it must take exactly those texts and give from_chars'
// doubles, bit for bit, wherever the field lies in memory.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/numbers.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// What from_chars reads from a short decimal (it takes no plus sign).
double Full(std::string_view text) {
  double v = 0;
  const size_t skip = !text.empty() && text[0] == '+';
  std::from_chars(text.data() + skip, text.data() + text.size(), v);
  return v;
}

// A plain reading of what a short decimal is: a sign, then 1 to 15 digits
// with at most one full stop among or after them, and nothing else.
bool IsShortDecimal(std::string_view text) {
  size_t i = !text.empty() && (text[0] == '-' || text[0] == '+');
  size_t digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits >= 1 && digits <= 15 && points <= 1;
}

// The shortcut on `field` (which may lie anywhere, also against unmapped
// memory) against the plain reading above and from_chars; and ReadReal on
// the bytes against ReadReal on the same text as UTF-16 units.
void ExpectSameReading(std::string_view field) {
  const std::string copy(field);
  const std::u16string wide(copy.begin(), copy.end());
  double value = 0;
  const std::optional<double> taken =
      ReadShortDecimal(field, value) ? std::optional<double>(value) : std::nullopt;
  ASSERT_EQ(taken.has_value(), kShortDecimalShortcut && IsShortDecimal(copy)) << '"' << copy << '"';
  ASSERT_EQ(std::bit_cast<uint64_t>(ReadReal(field)),
            std::bit_cast<uint64_t>(ReadReal(std::u16string_view(wide))))
      << copy;
  if (!taken) return;
  ASSERT_EQ(std::bit_cast<uint64_t>(*taken), std::bit_cast<uint64_t>(Full(copy))) << copy;
  ASSERT_EQ(std::bit_cast<uint64_t>(ReadReal(field)), std::bit_cast<uint64_t>(*taken)) << copy;
}

// Random fields of every length from 0 to 20: digits with none, one or
// several full stops, with or without a sign, sometimes with one byte that
// belongs to no number in any place, each put in a buffer after bytes that
// would read as digits and full stops if the reader looked at them.
TEST(ShortDecimal, TakesExactlyTheShortDecimalsAndReadsThemAsFromChars) {
  std::mt19937_64 random(20261222);
  const std::string_view strangers("-+.e E/:0\x80\xFF\x82\x00\t,", 15);
  std::string buffer;
  for (int i = 0; i < 400000; ++i) {
    const size_t length = random() % 21;
    std::string field;
    for (size_t k = 0; k < length; ++k) field += static_cast<char>('0' + random() % 10);
    const int stops = static_cast<int>(random() % 4) == 0 ? 0 : static_cast<int>(random() % 4 ? 1 : 2 + random() % 2);
    for (int s = 0; s < stops && !field.empty(); ++s) field[random() % field.size()] = '.';
    if (!field.empty() && random() % 5 == 0)
      field[random() % field.size()] = strangers[random() % strangers.size()];
    switch (random() % 4) {
      case 0: field.insert(0, "-"); break;
      case 1: if (random() % 4 == 0) field.insert(0, "+"); break;
      default: break;
    }
    // Bytes before the field that the reader must not count.
    buffer.assign(random() % 24, '7');
    for (char& c : buffer) c = "0123456789.-"[random() % 12];
    buffer += field;
    ExpectSameReading(std::string_view(buffer).substr(buffer.size() - field.size()));
  }
}

// Every place of a full stop and of a foreign byte in numbers of 14 to 17
// digits, where the count of digits decides what is taken.
TEST(ShortDecimal, DecidesTheLongNumbersByTheirDigits) {
  for (const std::string digits : {"12345678901234", "123456789012345", "1234567890123456",
                                   "99999999999999999", "00000000000000001", "90071992547409930"}) {
    for (const char* sign : {"", "-", "+"}) {
      ExpectSameReading(sign + digits);
      for (size_t at = 0; at <= digits.size(); ++at) {
        ExpectSameReading(sign + digits.substr(0, at) + "." + digits.substr(at));
        std::string replaced = digits;
        if (at < digits.size()) {
          replaced[at] = '.';
          ExpectSameReading(sign + replaced);
          replaced[at] = 'x';
          ExpectSameReading(sign + replaced);
        }
      }
    }
  }
}

// A region of three pages whose first and last are not readable: a field
// that starts right after the first or ends right before the last shows
// that the reader never touches a page the field does not lie in.
class GuardedPages {
 public:
  GuardedPages() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, 3 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    if (base_ != nullptr) {
      VirtualProtect(base_, page_, PAGE_NOACCESS, &old);
      VirtualProtect(base_ + 2 * page_, page_, PAGE_NOACCESS, &old);
    }
#else
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* memory = mmap(nullptr, 3 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
    if (base_ != nullptr) mprotect(base_ + page_, page_, PROT_READ | PROT_WRITE);
#endif
  }
  ~GuardedPages() {
#ifdef _WIN32
    if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
#else
    if (base_ != nullptr) munmap(base_, 3 * page_);
#endif
  }
  bool ok() const { return base_ != nullptr; }
  char* first() const { return base_ + page_; }
  char* end() const { return base_ + 2 * page_; }

 private:
  size_t page_ = 0;
  char* base_ = nullptr;
};

TEST(ShortDecimal, ReadsFieldsAtTheEdgesOfAPageWithoutLeavingIt) {
  GuardedPages pages;
  ASSERT_TRUE(pages.ok());
  const std::vector<std::string> fields = {
      "0",       "-7",        ".5",           "-.25",        "12.5",           "+3",
      "1234567", "-12345.67", "123456789.01", "-0.000000001", "123456789012345",
      "-1234567.89012345",    "1234567890123456",           "-12345678901234.56",
      "1.2.3",   "-",         "12a4",         "."};
  for (const std::string& field : fields) {
    // Starting at the first byte of the page and a little after it, where a
    // reader of the 16 bytes ending with the field would reach back.
    for (size_t shift = 0; shift <= 20; ++shift) {
      std::memset(pages.first(), '9', 64);
      std::memcpy(pages.first() + shift, field.data(), field.size());
      ExpectSameReading(std::string_view(pages.first() + shift, field.size()));
    }
    // Ending at the last byte of the page and a little before it.
    for (size_t shift = 0; shift <= 20; ++shift) {
      char* const at = pages.end() - shift - field.size();
      std::memset(pages.end() - 64, '9', 64);
      std::memcpy(at, field.data(), field.size());
      ExpectSameReading(std::string_view(at, field.size()));
    }
  }
}

}  // namespace
