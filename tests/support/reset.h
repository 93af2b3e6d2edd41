// One reset per layer: its program state back to how the test program
// started. A fixture calls the resets of the layers its tests use, the
// highest first (each lets go of what it holds of the layers below), so a
// case never depends on the cases run before it, in any order.
#pragma once

namespace testing_support {

// Options, the mode, the main window's handles, frame timing, the high
// scores, whether pelikor.ini is left alone, and the generator's seed; the
// title logo is released.
void resetApp();
// The opening, ending, intro and high-score screens' progress.
void resetScreens();
// The stage in play: score, ships, stage and loop, every slot of enemies,
// bullets, shots, items and bombs, the stars and the fixed random table.
void resetGame();
// The wave mixer closed and the sound resources forgotten.
void resetSound();
// KvTerm: no surface, palette or buffers; the allocation table gone, no
// planted heap fault, warnings on; the parameters, the scene and the model
// table as built.
void resetEngine();
// Audio closed, no trace sink, a fresh headless host (clock, keys, boxes,
// windowing), the display as the program chose it, no planted faults.
void resetPlatform();

}  // namespace testing_support

namespace testing_support {

// Every layer, highest first, for the tests that run the whole game.
inline void resetEveryLayer() {
    resetApp();
    resetScreens();
    resetGame();
    resetSound();
    resetEngine();
    resetPlatform();
}

}  // namespace testing_support
