// The engine's tracking allocator: every live block is recorded, and the
// leak report at shutdown frees and lists whatever is left.
#pragma once

namespace pelikor {

void* KvMalloc(int size);
void* KvRealloc(void* block, int size);
void* KvFree(void* block);
void KvReportLeaks();

}  // namespace pelikor
