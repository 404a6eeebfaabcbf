// Memory for the large lists of the exchange model. A request of a million
// entities fills about 90 MB of records; in pieces of the system's large
// pages (2 MiB) that costs one page fault per piece instead of one per 4 KiB.
#pragma once

#include <cstddef>

// From this size on, memory is asked of the system in large pages where it
// lends them; smaller requests come from the heap.
constexpr size_t kLargeListMemory = size_t{2} << 20;

// `bytes` of memory aligned for any record; throws std::bad_alloc when there
// is none. Released by FreeListMemory with the same size.
void* AllocateListMemory(size_t bytes);
void FreeListMemory(void* memory, size_t bytes);
