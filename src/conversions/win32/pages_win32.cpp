#include <new>

#include "conversions/kept_pieces.h"
#include "conversions/pages.h"

// Large pages on Windows need a privilege that users do not hold; the heap
// serves every size, and a freed list's pieces are kept for the next list.
void* AllocateListMemory(size_t bytes) { return kept_pieces::TakeOrAllocate(bytes); }

void FreeListMemory(void* memory, size_t bytes) { kept_pieces::KeepOrFree(memory, bytes); }
