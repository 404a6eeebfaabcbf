// The memory of the exchange model's lists: every piece handed out is a
// piece of its own, whatever was freed before it, and keeps what is written
// into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "conversions/pages.h"

namespace {

struct ListPiece {
  unsigned char* memory;
  size_t bytes;
  unsigned char mark;
};

// Marks at both ends of the piece and in its middle: a piece handed out
// twice loses them to the other's. (Whether pieces reach into each other is
// asked of their addresses; marks on every page would cost a fault each.)
size_t MarkAt(const ListPiece& p, int k) { return k == 0 ? 0 : k == 1 ? p.bytes / 2 : p.bytes - 1; }

void FillPiece(const ListPiece& p) {
  for (int k = 0; k < 3; ++k) p.memory[MarkAt(p, k)] = p.mark;
}

bool PieceIntact(const ListPiece& p) {
  for (int k = 0; k < 3; ++k)
    if (p.memory[MarkAt(p, k)] != p.mark) return false;
  return true;
}

TEST(ListMemory, LivePiecesNeverShareBytesWhateverWasFreedBefore) {
  // The sizes the lists ask for (multiples of a block) and both sides of the
  // large pages' bound; freed and asked for in a random order.
  const size_t sizes[] = {2048, 16384, 36864, 61440, 73728, 122880, 245760,
                          kLargeListMemory - 4096, kLargeListMemory};
  std::mt19937 random(7);
  std::vector<ListPiece> live;
  unsigned char mark = 0;
  for (int round = 0; round < 600; ++round) {
    if (!live.empty() && random() % 5 < 2) {
      const size_t i = random() % live.size();
      ASSERT_TRUE(PieceIntact(live[i])) << "round " << round;
      FreeListMemory(live[i].memory, live[i].bytes);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const size_t bytes = sizes[random() % std::size(sizes)];
    const ListPiece p{static_cast<unsigned char*>(AllocateListMemory(bytes)), bytes, ++mark};
    ASSERT_NE(p.memory, nullptr);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p.memory) % alignof(std::max_align_t), 0u);
    for (const ListPiece& other : live)
      ASSERT_TRUE(p.memory + p.bytes <= other.memory || other.memory + other.bytes <= p.memory)
          << "round " << round;
    FillPiece(p);
    live.push_back(p);
    if (live.size() > 120) {
      for (const ListPiece& q : live) {
        ASSERT_TRUE(PieceIntact(q));
        FreeListMemory(q.memory, q.bytes);
      }
      live.clear();
    }
  }
  for (const ListPiece& q : live) {
    EXPECT_TRUE(PieceIntact(q));
    FreeListMemory(q.memory, q.bytes);
  }
}

}  // namespace
