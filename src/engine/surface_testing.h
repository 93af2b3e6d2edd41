// A peek at the surface for tests that read what was drawn into it.
#pragma once

namespace pelikor {

// Bytes between two rows of the surface's bits.
int surfaceStride();

}  // namespace pelikor
