#include <windows.h>

#include <cstdint>
#include <new>

#include "conversions/pages.h"

// Large pages on Windows need a privilege that users do not hold; the heap
// serves every size.
//
// But a heap of Windows gives a freed block of some tens of kilobytes back to
// the system (Windows decommits it, Wine's heap releases a sub-heap once it
// is empty), and the next list that needs one has it filled again page by
// page, each page a fault: under Wine about 1 ms for the memory of a model's
// lists (a list takes 1,000 records at its first entity), about as long as
// reading a small request. A model is made again where the dialog tries a
// construction on a copy of the request. So, as the C library's heap does
// natively, the pieces that a freed list gives back are kept for the next
// list: the most recently freed first, whose lines are still in the
// processor's cache, up to a bound (the longest kept go back first), and only
// the smaller pieces (a large one is rare and its pages are worth giving
// back).
namespace {

constexpr size_t kKeptPieces = 64;
constexpr size_t kMostKeptBytes = size_t{8} << 20;

struct KeptPiece {
  void* memory;
  size_t bytes;
};

// Constant-initialised: no guard, no start of the threads library. The lists
// live on the thread of the form, but a lock costs nothing beside a heap's.
SRWLOCK lock = SRWLOCK_INIT;
KeptPiece kept[kKeptPieces];
size_t keptCount = 0;
size_t keptBytes = 0;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&lock); }
  ~Locked() { ReleaseSRWLockExclusive(&lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// A kept piece of exactly `bytes` (the lists ask for a few sizes only, the
// multiples of their blocks), or null.
void* TakeKept(size_t bytes) {
  const Locked locked;
  for (size_t i = keptCount; i-- > 0;) {
    if (kept[i].bytes != bytes) continue;
    void* const memory = kept[i].memory;
    for (size_t j = i + 1; j < keptCount; ++j) kept[j - 1] = kept[j];
    --keptCount;
    keptBytes -= bytes;
    return memory;
  }
  return nullptr;
}

// Keeps the piece, making room by giving the longest kept ones back; false
// when the caller is to free it.
bool Keep(void* memory, size_t bytes) {
  if (bytes >= kLargeListMemory) return false;
  const Locked locked;
  size_t dropped = 0;
  while (dropped < keptCount &&
         (keptCount - dropped == kKeptPieces || keptBytes + bytes > kMostKeptBytes)) {
    ::operator delete(kept[dropped].memory);
    keptBytes -= kept[dropped].bytes;
    ++dropped;
  }
  for (size_t i = dropped; i < keptCount; ++i) kept[i - dropped] = kept[i];
  keptCount -= dropped;
  kept[keptCount++] = {memory, bytes};
  keptBytes += bytes;
  return true;
}

}  // namespace

void* AllocateListMemory(size_t bytes) {
  if (void* const memory = TakeKept(bytes)) return memory;
  return ::operator new(bytes);
}

void FreeListMemory(void* memory, size_t bytes) {
  if (!Keep(memory, bytes)) ::operator delete(memory);
}
