// For the tests' reset: a case that ends paused leaves its picture behind.
#pragma once

namespace pelikor {

// Lets go of the picture the pause kept; nothing when there is none.
void dropPausedPicture();

}  // namespace pelikor
