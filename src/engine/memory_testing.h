// Test hooks of the tracking allocator: what its table looks like, a heap
// that fails on request, and the table gone as before KvInit.
#pragma once

namespace pelikor {

int allocationCapacity();
int allocationsLive();

// The heap fails from the n-th request on (0 = the next one); -1 makes it
// reliable again.
void failHeapAfter(int n);
// Frees and forgets the table, as before KvInit.
void destroyAllocationTable();

}  // namespace pelikor
