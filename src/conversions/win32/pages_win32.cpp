#include <new>

#include "conversions/kept_pieces.h"
#include "conversions/pages.h"

// Large pages on Windows need a privilege that users do not hold; the heap
// serves every size, and a freed list's pieces are kept for the next list.
void* AllocateListMemory(size_t bytes) {
  if (void* const memory = kept_pieces::Take(bytes)) return memory;
  return ::operator new(bytes);
}

void FreeListMemory(void* memory, size_t bytes) {
  if (!kept_pieces::Keep(memory, bytes)) ::operator delete(memory);
}
