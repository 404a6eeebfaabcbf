// The stop bytes of the reader's splitting: the mask of 64 bytes at once
// agrees with the byte-by-byte test, and the scanner finds every stop byte in
// order, also in the last bytes of a run, which it reads padded; the scanner
// of UTF-16 units finds the same stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "exchange/stop_bytes.h"

namespace {

using stop_bytes::IsStop;

TEST(StopBytes, EveryByteValueInEveryPlaceOfTheMask) {
  std::string bytes(64, 'a');
  for (unsigned place = 0; place < 64; ++place) {
    for (unsigned value = 0; value < 256; ++value) {
      bytes[place] = static_cast<char>(value);
      ASSERT_EQ(stop_bytes::MaskOf64(bytes.data()), stop_bytes::MaskOf64Bytewise(bytes.data()))
          << "byte " << value << " at " << place;
      ASSERT_EQ(stop_bytes::MaskOf64(bytes.data()) >> place & 1,
                uint64_t{value < 0x21 || value == '"' || value == '='});
    }
    bytes[place] = 'a';
  }
}

TEST(StopBytes, ScannerFindsEveryStopInOrder) {
  std::mt19937 random(7);
  // Mostly plain bytes (ASCII and the halves of double-byte characters),
  // with separators, line ends, quotes, equals signs and control characters.
  const std::string pick = "0123456789.-abc\x82\xA0\x93\xFA  \t\r\n\"=\x01";
  for (const size_t size : {0, 1, 63, 64, 65, 127, 128, 300}) {
    std::string bytes(size, ' ');
    for (char& b : bytes) b = pick[random() % pick.size()];
    std::vector<size_t> expected, found;
    for (size_t i = 0; i < size; ++i)
      if (IsStop(static_cast<unsigned char>(bytes[i]))) expected.push_back(i);
    stop_bytes::Scanner scanner(bytes);
    for (size_t i = scanner.Next(0); i < size; i = scanner.Next(i + 1)) found.push_back(i);
    EXPECT_EQ(found, expected) << "size " << size;
    EXPECT_EQ(scanner.Next(size), size);
    // Stepping by Following, and by Next again from any place in between,
    // as the reader does at each line's start.
    for (const size_t restart : {size_t{0}, size_t{1}, size_t{62}, size_t{64}, size_t{100}}) {
      stop_bytes::Scanner stepper(bytes);
      found.clear();
      for (size_t i = stepper.Next(0); i < size; i = stepper.Following()) found.push_back(i);
      EXPECT_EQ(found, expected) << "size " << size;
      found.clear();
      for (size_t i = stepper.Next(std::min(restart, size)); i < size; i = stepper.Following())
        found.push_back(i);
      const auto from = std::lower_bound(expected.begin(), expected.end(), restart);
      EXPECT_EQ(found, std::vector<size_t>(from, expected.end())) << "size " << size << " from " << restart;
    }
    // The same bytes as UTF-16 units, and units beyond a byte that are
    // never stops.
    std::u16string units(bytes.begin(), bytes.end());
    for (char16_t& u : units)
      if (u >= 0x80) u = static_cast<char16_t>(u | 0x3000);
    stop_bytes::UnitScanner unitScanner(units);
    found.clear();
    for (size_t i = unitScanner.Next(0); i < size; i = unitScanner.Following()) found.push_back(i);
    EXPECT_EQ(found, expected) << "size " << size;
  }
}

}  // namespace
