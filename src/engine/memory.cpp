// The tracking allocator. Slots are taken lowest first; the table doubles
// when full. The leak report writes "kvdebug.txt" in the working directory.
#include "engine/memory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine_state.h"
#include "platform/files.h"
#include "platform/window.h"

namespace pelikor {

using namespace engine_state;

namespace {

void** slots = nullptr;
int capacity = 0;
int used = 0;
int heapFailCountdown = -1;

const char* const outOfMemory = "メモリが足りません。";
const char leakReportName[] = "kvdebug.txt";

bool heapWorks() {
    if (heapFailCountdown < 0) return true;
    if (heapFailCountdown == 0) return false;
    heapFailCountdown--;
    return true;
}

void* heapAlloc(size_t size) { return heapWorks() ? std::malloc(size ? size : 1) : nullptr; }
void* heapRealloc(void* p, size_t size) { return heapWorks() ? std::realloc(p, size ? size : 1) : nullptr; }

void warn(const char* text) {
    if (showWarnings) plat::messageBox(nullptr, text, "KORVAL", plat::IconWarning);
}

int slotOf(const void* block) {
    if (!block) return -1;
    for (int i = 0; i < capacity; i++)
        if (slots[i] == block) return i;
    return -1;
}

}  // namespace

bool createAllocationTable() {
    destroyAllocationTable();
    slots = static_cast<void**>(heapAlloc(1024 * sizeof(void*)));
    if (!slots) return false;
    for (int i = 0; i < 1024; i++) slots[i] = nullptr;
    capacity = 1024;
    return true;
}

void destroyAllocationTable() {
    if (slots) {
        for (int i = 0; i < capacity; i++) std::free(slots[i]);
        std::free(slots);
    }
    slots = nullptr;
    capacity = 0;
    used = 0;
}

int allocationCapacity() { return capacity; }
int allocationsLive() { return used; }
void failHeapAfter(int n) { heapFailCountdown = n; }

void* KvMalloc(int size) {
    // Without a table (KvInit failed or never ran) nothing can be tracked.
    if (!slots || size < 0) {
        warn(outOfMemory);
        return nullptr;
    }
    if (used == capacity) {
        int grown = capacity * 2;
        void** table = static_cast<void**>(heapRealloc(slots, size_t(grown) * sizeof(void*)));
        if (!table) {
            warn(outOfMemory);
            return nullptr;
        }
        for (int i = capacity; i < grown; i++) table[i] = nullptr;
        slots = table;
        capacity = grown;
    }
    int slot = 0;
    while (slots[slot]) slot++;
    slots[slot] = heapAlloc(size_t(size));
    if (!slots[slot]) {
        warn(outOfMemory);
        return nullptr;
    }
    used++;
    return slots[slot];
}

void* KvRealloc(void* block, int size) {
    int slot = slotOf(block);
    if (slot < 0 || size < 0) return nullptr;
    void* moved = heapRealloc(block, size_t(size));
    if (!moved) {
        warn(outOfMemory);
        return nullptr;
    }
    slots[slot] = moved;
    return moved;
}

void* KvFree(void* block) {
    int slot = slotOf(block);
    if (slot >= 0) {
        slots[slot] = nullptr;
        used--;
        std::free(block);
    }
    return block;
}

void KvReportLeaks() {
    std::string text = "KvFree()していないポインタ\n";
    long n = 0;
    for (int i = 0; i < capacity; i++) {
        if (!slots[i]) continue;
        void* block = slots[i];
        n++;
        // The whole address: long is 32 bits on 64-bit Windows.
        text += std::to_string(n) + ":" + std::to_string((long long)intptr_t(block)) + "\n";
        slots[i] = nullptr;
        used--;
        std::free(block);
    }
    // Made whole beside the old report and renamed over it: a full disk
    // keeps the old one, and a link of the name is replaced, never followed.
    bool written = plat::replaceFile(leakReportName, text, nullptr, plat::LinkReplaced);
    if (n > 0) warn("KvFree()してないポインタがあります。\n詳細はkvdebug.txtに出力します。");
    if (!written) warn("kvdebug.txtが書き込めません。");
}

}  // namespace pelikor
