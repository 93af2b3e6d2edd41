// The shell's state as the program starts.
#include "app/internal/shell_state.h"

namespace pelikor {

ShellState shell;

}  // namespace pelikor
