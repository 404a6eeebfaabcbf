#include <new>

#include "conversions/pages.h"

// Large pages on Windows need a privilege that users do not hold; the heap
// serves every size.
void* AllocateListMemory(size_t bytes) { return ::operator new(bytes); }

void FreeListMemory(void* memory, size_t) { ::operator delete(memory); }
