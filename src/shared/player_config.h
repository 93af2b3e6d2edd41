// pelikor.cfg: the player's own choices beside pelikor.ini, whose format
// stays as it is. Plain "key = value" lines; a line that is not understood
// is left out, said once on standard error, and never resets anything.
#pragma once
#include <string>

namespace pelikor {

extern const char playerConfigName[];

// Read once before the window exists. 1 when the file was read, 0 when
// there was none (or it could not be read: it is then left as it is).
int readPlayerConfig();
// Written at exit, atomically; 1 when the file was replaced.
int writePlayerConfig();

}  // namespace pelikor
