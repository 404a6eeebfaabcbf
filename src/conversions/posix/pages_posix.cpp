#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "conversions/pages.h"

void* AllocateListMemory(size_t bytes) {
  if (bytes < kLargeListMemory) return ::operator new(bytes);
  // Placed on a boundary of large pages: more is mapped and the rest given
  // back at both ends.
  const size_t align = kLargeListMemory;
  void* const mapped =
      ::mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const raw = static_cast<char*>(mapped);
  const auto at = reinterpret_cast<uintptr_t>(raw);
  char* const memory = raw + ((align - at % align) % align);
  if (memory > raw) ::munmap(raw, static_cast<size_t>(memory - raw));
  if (raw + bytes + align > memory + bytes)
    ::munmap(memory + bytes, static_cast<size_t>(raw + bytes + align - (memory + bytes)));
#ifdef MADV_HUGEPAGE
  // Only advice: where the system keeps large pages for those who ask (or
  // has none), the memory works the same in small pages.
  ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

void FreeListMemory(void* memory, size_t bytes) {
  if (bytes < kLargeListMemory) {
    ::operator delete(memory);
    return;
  }
  ::munmap(memory, bytes);
}
