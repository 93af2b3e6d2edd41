// One reset per layer: its program state back to how the test program
// started. A fixture calls the resets of the layers its tests use, the
// highest first (each lets go of what it holds of the layers below), so a
// case never depends on the cases run before it, in any order.
#pragma once

namespace testing_support {

// The shell's state: the accelerator table's handle, the pause (its picture
// let go) and the first frame's mode line.
void resetApp();
// The opening, ending, intro and high-score screens' progress; the title
// logo is released.
void resetScreens();
// The stage in play: score, ships, stage and loop, every slot of enemies,
// bullets, shots, items and bombs, the stars and the fixed random table.
void resetGame();
// The wave mixer closed and the sound resources forgotten.
void resetSound();
// Options, the mode, the main window's handles, frame timing, the high
// scores, whether pelikor.ini and pelikor.cfg are left alone, and the
// generator's seed.
void resetShared();
// KvTerm: no surface, palette or buffers; the allocation table gone, no
// planted heap fault, warnings on; the parameters, the scene and the model
// table as built.
void resetEngine();
// Audio closed, no trace sink, a fresh headless host (clock, keys, boxes,
// windowing), the display as the program chose it, no planted faults, the
// shipped data looked up from the executable's folder.
void resetPlatform();

}  // namespace testing_support

namespace testing_support {

// Every layer the test program links, highest first. PELIKOR_TEST_LAYER is
// the program's highest layer: 0 platform, 1 engine, 2 shared, 3 sound,
// 4 game, 5 screens, 6 the shell.
inline void resetEveryLayer() {
#if PELIKOR_TEST_LAYER >= 6
    resetApp();
#endif
#if PELIKOR_TEST_LAYER >= 5
    resetScreens();
#endif
#if PELIKOR_TEST_LAYER >= 4
    resetGame();
#endif
#if PELIKOR_TEST_LAYER >= 3
    resetSound();
#endif
#if PELIKOR_TEST_LAYER >= 2
    resetShared();
#endif
#if PELIKOR_TEST_LAYER >= 1
    resetEngine();
#endif
    resetPlatform();
}

}  // namespace testing_support
