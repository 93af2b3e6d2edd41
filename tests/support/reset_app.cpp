/*
 * Lets the paused picture go, then sets the shell state to its defaults.
 */
#include "app/internal/shell_state.h"
#include "app/pause_testing.h"
#include "support/reset.h"

namespace testing_support {

void resetApp() {
    pelikor::dropPausedPicture();
    pelikor::shell = pelikor::ShellState{};
}

}  // namespace testing_support
