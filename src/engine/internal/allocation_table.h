// The tracking allocator's table: one slot per live block, lowest free
// slot first, doubled when full.
#pragma once

namespace pelikor {

namespace engine_state {

struct AllocationTable {
    void** slots = nullptr;
    int capacity = 0;
    int used = 0;
    // Requests that still succeed before the heap is made to fail; -1: all.
    int heapFailCountdown = -1;
};
extern AllocationTable allocations;

}  // namespace engine_state

// Made by KvInit; false when the table cannot be allocated.
bool createAllocationTable();

}  // namespace pelikor
