// The game's actions and the keys and pad buttons that hold them: the game
// asks whether an action is held, never for a key. Each action has two
// keys and one pad button; the player may bind others.
#pragma once
#include <array>
#include <string>

namespace pelikor {

enum GameAction : int {
    ActionLeft,
    ActionRight,
    ActionForward,
    ActionBack,
    ActionFire,
    ActionFlashBomb,
    ActionPowerBomb,
    ActionSideBomb,
    ActionCount
};

// Slots 0 and 1 hold keyboard keys, slot 2 a pad button; 0 is none.
constexpr int BindingSlots = 3;
constexpr int PadSlot = 2;
using ActionKeyTable = std::array<std::array<int, BindingSlots>, ActionCount>;
extern const ActionKeyTable defaultActionKeys;

bool actionHeld(GameAction action);
// In the language chosen now.
const char* actionName(GameAction action);
// "Space", "Num 4", "Pad A", ...; "-" for none.
std::string keyDisplayName(int virtualKey);
// The name pelikor.cfg uses for the action: "fire", "flash-bomb", ...
const char* actionConfigName(GameAction action);

// Binding a key to a slot. A key that belongs to the game's own commands
// (Enter, Esc, P, Pause, the function keys) or does not fit the slot is
// refused; one held by another slot is swapped with it.
struct BindResult {
    bool bound = false;
    int swappedAction = -1, swappedSlot = -1;  // the slot that got the old key
    std::string message;                       // what the player is told
};
BindResult bindKey(GameAction action, int slot, int virtualKey);
void restoreDefaultControls();

}  // namespace pelikor
