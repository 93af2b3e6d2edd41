// The tracking allocator. Slots are taken lowest first; the table doubles
// when full. The leak report writes "kvdebug.txt" in the working directory.
#include "engine/memory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/internal/allocation_table.h"
#include "engine/internal/engine_state.h"
#include "engine/memory_testing.h"
#include "platform/files.h"
#include "platform/window.h"

namespace pelikor {

using namespace engine_state;

// Hands out heap blocks and remembers each in a table where a null slot means free.
// createAllocationTable has to succeed before KvMalloc can return anything. KvRealloc and KvFree
// find a block by searching the table and leave unknown pointers alone, so used must always equal
// the number of non-null slots. KvReportLeaks empties the slots but keeps the table.
AllocationTable engine_state::allocations;

namespace {

const char* const outOfMemory = "メモリが足りません。";
const char leakReportName[] = "kvdebug.txt";

// A countdown of 2 lets two requests through and fails every later one, as it then stays at 0.
// Growing the table counts as a request too.
bool heapWorks() {
    if (allocations.heapFailCountdown < 0) return true;
    if (allocations.heapFailCountdown == 0) return false;
    allocations.heapFailCountdown--;
    return true;
}

void* heapAlloc(size_t size) { return heapWorks() ? std::malloc(size ? size : 1) : nullptr; }
// A size of 0 becomes 1, because realloc with 0 may free the block and return null, which
// KvRealloc would take for a failure with the block still live.
void* heapRealloc(void* p, size_t size) { return heapWorks() ? std::realloc(p, size ? size : 1) : nullptr; }

void warn(const char* text) {
    if (parameters.showWarnings) plat::messageBox(nullptr, text, "KORVAL", plat::IconWarning);
}

int slotOf(const void* block) {
    // Free slots hold null, so a null block would otherwise match one of them.
    if (!block) return -1;
    for (int i = 0; i < allocations.capacity; i++)
        if (allocations.slots[i] == block) return i;
    return -1;
}

}  // namespace

bool createAllocationTable() {
    destroyAllocationTable();
    allocations.slots = static_cast<void**>(heapAlloc(1024 * sizeof(void*)));
    if (!allocations.slots) return false;
    for (int i = 0; i < 1024; i++) allocations.slots[i] = nullptr;
    allocations.capacity = 1024;
    return true;
}

void destroyAllocationTable() {
    if (allocations.slots) {
        // Blocks still live are freed along with the table, so pointers to them held elsewhere
        // become invalid.
        for (int i = 0; i < allocations.capacity; i++) std::free(allocations.slots[i]);
        std::free(allocations.slots);
    }
    allocations.slots = nullptr;
    allocations.capacity = 0;
    allocations.used = 0;
}

int allocationCapacity() { return allocations.capacity; }
int allocationsLive() { return allocations.used; }
void failHeapAfter(int n) { allocations.heapFailCountdown = n; }

void* KvMalloc(int size) {
    // Without a table (KvInit failed or never ran) nothing can be tracked.
    if (!allocations.slots || size < 0) {
        warn(outOfMemory);
        return nullptr;
    }
    if (allocations.used == allocations.capacity) {
        int grown = allocations.capacity * 2;
        // The result goes to a local first: if growing fails, the old table and its blocks remain
        // in use.
        void** table = static_cast<void**>(heapRealloc(allocations.slots, size_t(grown) * sizeof(void*)));
        if (!table) {
            warn(outOfMemory);
            return nullptr;
        }
        // realloc leaves the new half uninitialised, and the slot search relies on null marking a
        // free slot.
        for (int i = allocations.capacity; i < grown; i++) table[i] = nullptr;
        allocations.slots = table;
        allocations.capacity = grown;
    }
    // The search needs no bound, since the growth above guarantees at least one null slot.
    int slot = 0;
    while (allocations.slots[slot]) slot++;
    allocations.slots[slot] = heapAlloc(size_t(size));
    if (!allocations.slots[slot]) {
        warn(outOfMemory);
        return nullptr;
    }
    allocations.used++;
    return allocations.slots[slot];
}

// Unlike realloc, a null block yields null rather than a new allocation. When the heap fails, the
// old block stays valid and tracked, so the caller still has to free it.
void* KvRealloc(void* block, int size) {
    int slot = slotOf(block);
    if (slot < 0 || size < 0) return nullptr;
    void* moved = heapRealloc(block, size_t(size));
    if (!moved) {
        warn(outOfMemory);
        return nullptr;
    }
    allocations.slots[slot] = moved;
    return moved;
}

// Returns its argument even after freeing it, so the result says nothing about success and must
// not be dereferenced.
void* KvFree(void* block) {
    int slot = slotOf(block);
    if (slot >= 0) {
        allocations.slots[slot] = nullptr;
        allocations.used--;
        std::free(block);
    }
    return block;
}

void KvReportLeaks() {
    // The heading is written even when nothing leaked, so a clean run replaces an older list.
    std::string text = "KvFree()していないポインタ\n";
    long n = 0;
    for (int i = 0; i < allocations.capacity; i++) {
        if (!allocations.slots[i]) continue;
        void* block = allocations.slots[i];
        n++;
        // The whole address: long is 32 bits on 64-bit Windows.
        text += std::to_string(n) + ":" + std::to_string((long long)intptr_t(block)) + "\n";
        allocations.slots[i] = nullptr;
        allocations.used--;
        std::free(block);
    }
    // Made whole beside the old report and renamed over it: a full disk
    // keeps the old one, and a link of the name is replaced, never followed.
    bool written = plat::replaceFile(leakReportName, text, nullptr, plat::LinkReplaced);
    if (n > 0) warn("KvFree()してないポインタがあります。\n詳細はkvdebug.txtに出力します。");
    if (!written) warn("kvdebug.txtが書き込めません。");
}

}  // namespace pelikor
