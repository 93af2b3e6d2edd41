// The engine's tracking allocator: every live block is recorded, and the
// leak report at shutdown frees and lists whatever is left.
#pragma once

namespace pelikor {

void* KvMalloc(int size);
void* KvRealloc(void* block, int size);
void* KvFree(void* block);
void KvReportLeaks();

// Made by KvInit; false when the table cannot be allocated.
bool createAllocationTable();

// What the table looks like, for tests and the leak report.
int allocationCapacity();
int allocationsLive();

// Test hook: the heap fails from the n-th request on (0 = the next one);
// -1 makes it reliable again.
void failHeapAfter(int n);
// Test hook: frees and forgets the table, as before KvInit.
void destroyAllocationTable();

}  // namespace pelikor
