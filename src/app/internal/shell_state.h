// The shell's own state: the window's key table, the pause and the trace's
// first mode line. A fresh record is the program as it starts.
#pragma once
#include "platform/draw.h"
#include "platform/window.h"

namespace pelikor {

// The window's picture when the pause began, kept whole so that the overlay
// is drawn over a clean frame every time.
struct PausedPicture {
    plat::Dc* dc = nullptr;
    plat::Bitmap* bitmap = nullptr;
    plat::Bitmap* previous = nullptr;
    int width = 0, height = 0;
};

struct ShellState {
    plat::Accelerators* accelerators = nullptr;
    bool gamePaused = false;
    PausedPicture pausedPicture;
    bool modeTraced = false;  // the mode is traced at the first frame, once
};
extern ShellState shell;

}  // namespace pelikor
