// The pieces of memory that freed lists of the exchange model gave back, kept
// for the next lists (conversions/pages.h; used by the systems' pages_*.cpp).
//
// A heap gives a freed block of some tens of kilobytes back to the system
// (Windows decommits it, Wine's heap releases a sub-heap once it is empty,
// the C library trims the top of its heap), and the next list that needs one
// has it filled again page by page, each page a fault: under Wine about 1 ms
// for the memory of a model's lists (a list takes 1,000 records at its first
// entity), about as long as reading a small request. A model is made again
// where the dialog tries a construction on a copy of the request, and the
// tests make thousands. So the most recently freed pieces are kept, whose
// lines are still in the processor's cache, up to a bound (the longest kept
// go back first), and only the smaller pieces: a large one is rare and its
// pages are worth giving back.
//
// Under AddressSanitizer every piece goes back at once, so that a use of a
// freed list's memory is still found.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#include "conversions/pages.h"

namespace kept_pieces {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeeps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeeps = false;
#else
inline constexpr bool kKeeps = true;
#endif
#else
inline constexpr bool kKeeps = true;
#endif

inline constexpr size_t kMostPieces = 64;
inline constexpr size_t kMostBytes = size_t{8} << 20;

struct Piece {
  void* memory;
  size_t bytes;
};

// Constant-initialised: no guard, and no start of the threads library in a
// direct run. The lists live on the thread of the form; the lock only keeps
// another thread from corrupting the set, and is never held for long.
inline std::atomic_flag busy;
inline Piece kept[kMostPieces];
inline size_t count = 0;
inline size_t bytes = 0;

// A spin: waiting on the flag would bring in the threads library on Windows.
class Locked {
 public:
  Locked() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Locked() { busy.clear(std::memory_order_release); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// A kept piece of exactly `size` bytes (the lists ask for a few sizes only,
// the multiples of their blocks), or null.
inline void* Take(size_t size) {
  if (!kKeeps) return nullptr;
  const Locked locked;
  for (size_t i = count; i-- > 0;) {
    if (kept[i].bytes != size) continue;
    void* const memory = kept[i].memory;
    for (size_t j = i + 1; j < count; ++j) kept[j - 1] = kept[j];
    --count;
    bytes -= size;
    return memory;
  }
  return nullptr;
}

// Keeps a piece from the heap (::operator new), making room by giving the
// longest kept ones back; false when the caller is to free it.
inline bool Keep(void* memory, size_t size) {
  if (!kKeeps || size >= kLargeListMemory) return false;
  const Locked locked;
  size_t dropped = 0;
  while (dropped < count && (count - dropped == kMostPieces || bytes + size > kMostBytes)) {
    ::operator delete(kept[dropped].memory);
    bytes -= kept[dropped].bytes;
    ++dropped;
  }
  for (size_t i = dropped; i < count; ++i) kept[i - dropped] = kept[i];
  count -= dropped;
  kept[count++] = {memory, size};
  bytes += size;
  return true;
}

// The list memory of `size` bytes from the heap: a kept piece where there is
// one, else a new one.
inline void* TakeOrAllocate(size_t size) {
  if (void* const memory = Take(size)) return memory;
  return ::operator new(size);
}

// Gives a piece of the heap back: kept for the next list where it may be,
// else freed.
inline void KeepOrFree(void* memory, size_t size) {
  if (!Keep(memory, size)) ::operator delete(memory);
}

}  // namespace kept_pieces
