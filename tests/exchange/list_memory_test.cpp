// The memory of the exchange model's lists: lists that live at the same time
// never share an element's bytes, whatever was freed before them, and every
// list keeps what is written into it while others grow, shrink and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace {

// A list of entity numbers whose every element carries its list's mark and
// its own position; records of a larger kind beside it make the heap hand
// out blocks of other sizes in between.
struct MarkedList {
  EntityList<TJwwEntNo> numbers;
  EntityList<TJwwEntDim> dimensions;
  int32_t mark = 0;
};

void Fill(MarkedList& list, size_t length, int32_t mark) {
  list.mark = mark;
  list.numbers.resize(length);
  list.dimensions.resize(length / 4);
  for (size_t i = 0; i < length; ++i) list.numbers[i] = {mark, static_cast<int32_t>(i)};
  for (size_t i = 0; i < length / 4; ++i) list.dimensions[i].txt.st = u"kept text";
}

bool Intact(const MarkedList& list) {
  for (size_t i = 0; i < list.numbers.size(); ++i)
    if (list.numbers[i].yn != list.mark || list.numbers[i].no != static_cast<int32_t>(i)) return false;
  for (size_t i = 0; i < list.dimensions.size(); ++i)
    if (list.dimensions[i].txt.st != u"kept text") return false;
  return true;
}

// The address ranges of a list's blocks: its first element and each element
// that starts a block, up to its last.
struct Range {
  uintptr_t begin, end;
};
void AddRanges(const EntityList<TJwwEntNo>& list, std::vector<Range>& ranges) {
  constexpr size_t block = EntityList<TJwwEntNo>::kBlock;
  for (size_t at = 0; at < list.size(); at += block) {
    const size_t last = std::min(list.size(), at + block) - 1;
    ranges.push_back({reinterpret_cast<uintptr_t>(&list[at]),
                      reinterpret_cast<uintptr_t>(&list[last]) + sizeof(TJwwEntNo)});
  }
}

TEST(ListMemory, LiveListsNeverShareBytesAndKeepTheirElements) {
  // Lengths around a block's and up to a large request's lists; made, grown,
  // shrunk and freed in a random order.
  const size_t lengths[] = {1, 255, 256, 257, 1000, 4097, 65536, 100'000};
  std::mt19937 random(7);
  std::vector<std::unique_ptr<MarkedList>> live;
  int32_t mark = 0;
  for (int round = 0; round < 200; ++round) {
    const unsigned step = random() % 6;
    if (!live.empty() && step < 2) {
      const size_t i = random() % live.size();
      ASSERT_TRUE(Intact(*live[i])) << "round " << round;
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!live.empty() && step == 2) {  // the same list, made again at another length
      MarkedList& list = *live[random() % live.size()];
      ASSERT_TRUE(Intact(list)) << "round " << round;
      Fill(list, lengths[random() % std::size(lengths)], ++mark);
    } else {
      live.push_back(std::make_unique<MarkedList>());
      Fill(*live.back(), lengths[random() % std::size(lengths)], ++mark);
    }
    std::vector<Range> ranges;
    for (const auto& list : live) AddRanges(list->numbers, ranges);
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < ranges.size(); ++i) ASSERT_LE(ranges[i - 1].end, ranges[i].begin) << "round " << round;
    if (live.size() > 12) live.erase(live.begin());
  }
  for (const auto& list : live) EXPECT_TRUE(Intact(*list));
}

}  // namespace
