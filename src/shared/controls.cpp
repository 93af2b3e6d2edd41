// The action table and the key names.
#include "shared/controls.h"

#include "platform/window.h"
#include "shared/options.h"
#include "shared/ui_text.h"

namespace pelikor {

namespace {

// Ties each game action to its key codes: whether it is held, what it is called and how it is
// rebound. The shared state is options.actionKeys, which actionHeld polls, bindKey edits and
// restoreDefaultControls overwrites whole. A rebind passes its checks first, then trades keys
// between slots, and words its result with the same names that actionName and keyDisplayName give.
struct ActionRow {
    UiText name;
    const char* configName;
};
// Indexed by GameAction, as is defaultActionKeys, so a new or moved action needs the same place in
// both tables.
const ActionRow actionRows[ActionCount] = {
    {TextMoveLeft, "left"}, {TextMoveRight, "right"},      {TextMoveForward, "forward"},  {TextMoveBack, "back"},
    {TextFire, "fire"},     {TextFlashBomb, "flash-bomb"}, {TextPowerBomb, "power-bomb"}, {TextSideBomb, "side-bomb"},
};

struct KeyNameRow {
    int key;
    const char* name;
};
// clang-format off
const KeyNameRow keyNames[] = {
    {plat::KeyBack, "Backspace"}, {plat::KeyTab, "Tab"}, {plat::KeyReturn, "Enter"}, {plat::KeyShift, "Shift"},
    {plat::KeyControl, "Ctrl"}, {plat::KeyPause, "Pause"}, {plat::KeyEscape, "Esc"}, {plat::KeySpace, "Space"},
    {plat::KeyLeft, "Left"}, {plat::KeyUp, "Up"}, {plat::KeyRight, "Right"}, {plat::KeyDown, "Down"},
    {plat::KeyAdd, "Num +"},
    {plat::padKey(plat::PadA), "Pad A"}, {plat::padKey(plat::PadB), "Pad B"}, {plat::padKey(plat::PadX), "Pad X"},
    {plat::padKey(plat::PadY), "Pad Y"}, {plat::padKey(plat::PadLeftShoulder), "Pad LB"},
    {plat::padKey(plat::PadRightShoulder), "Pad RB"}, {plat::padKey(plat::PadLeftStick), "Pad L3"},
    {plat::padKey(plat::PadRightStick), "Pad R3"}, {plat::padKey(plat::PadUp), "Pad Up"},
    {plat::padKey(plat::PadDown), "Pad Down"}, {plat::padKey(plat::PadLeft), "Pad Left"},
    {plat::padKey(plat::PadRight), "Pad Right"},
};
// clang-format on

bool gamesOwnKey(int key) {
    return key == plat::KeyReturn || key == plat::KeyEscape || key == 'P' || key == plat::KeyPause ||
           (key >= plat::keyF(1) && key <= plat::keyF(12));
}

}  // namespace

// clang-format off
const ActionKeyTable defaultActionKeys = {{
    {plat::KeyLeft, plat::keyNumpad(4), plat::padKey(plat::PadLeft)},
    {plat::KeyRight, plat::keyNumpad(6), plat::padKey(plat::PadRight)},
    {plat::KeyUp, plat::keyNumpad(8), plat::padKey(plat::PadUp)},
    {plat::KeyDown, plat::keyNumpad(2), plat::padKey(plat::PadDown)},
    {plat::KeyShift, plat::KeySpace, plat::padKey(plat::PadA)},
    {'Z', plat::keyNumpad(0), plat::padKey(plat::PadX)},
    {'X', plat::keyNumpad(5), plat::padKey(plat::PadY)},
    {'C', plat::KeyAdd, plat::padKey(plat::PadB)},
}};
// clang-format on

bool actionHeld(GameAction action) {
    // One held key of the row is enough. Codes of 0 or less are empty slots and are not polled;
    // bit 0x8000 means down at this moment.
    for (int key : options.actionKeys[action])
        if (key > 0 && (plat::getAsyncKeyState(key) & 0x8000) != 0) return true;
    return false;
}

const char* actionName(GameAction action) { return uiText(actionRows[action].name); }
const char* actionConfigName(GameAction action) { return actionRows[action].configName; }

std::string keyDisplayName(int key) {
    if (key <= 0) return "-";
    // The table goes first, so a named pad button gets its name here and not the bare number of
    // the pad fallback below.
    for (const KeyNameRow& row : keyNames)
        if (row.key == key) return row.name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= plat::keyNumpad(0) && key <= plat::keyNumpad(9))
        return "Num " + std::to_string(key - plat::keyNumpad(0));
    if (key >= plat::keyF(1) && key <= plat::keyF(12)) return "F" + std::to_string(key - plat::keyF(1) + 1);
    if (plat::isPadKey(key)) return "Pad " + std::to_string(key - plat::padKey(0));
    return "Key " + std::to_string(key);
}

BindResult bindKey(GameAction action, int slot, int key) {
    BindResult r;
    r.bound = false;
    // Must precede the table access below, which uses action and slot as subscripts.
    if (action < 0 || action >= ActionCount || slot < 0 || slot >= BindingSlots || key <= 0 || key > 255) {
        r.message = uiText(TextCannotBind);
        return r;
    }
    std::string name = keyDisplayName(key);
    if (gamesOwnKey(key)) {
        r.message = uiFormat(TextGamesOwnKey, {name.c_str()});
        return r;
    }
    // Pad codes go only in PadSlot and other codes only elsewhere, so the swap below trades like
    // for like.
    if ((slot == PadSlot) != plat::isPadKey(key)) {
        r.message = uiText(slot == PadSlot ? TextPadButtonHere : TextKeyboardKeyHere);
        return r;
    }
    int old = options.actionKeys[action][slot];
    r.bound = true;
    // Without this return the loop would find the key in its own slot and report the action as
    // swapped with itself.
    if (old == key) {
        r.message = uiFormat(TextKeyStays, {name.c_str(), actionName(action)});
        return r;
    }
    // The slot that held the key takes the old one. From the defaults, binding 'Z' to fire in slot
    // 0 gives flash-bomb Shift there; an empty old slot leaves the other empty.
    for (int a = 0; a < ActionCount; ++a)
        for (int s = 0; s < BindingSlots; ++s)
            if (options.actionKeys[a][s] == key) {
                options.actionKeys[a][s] = old;
                r.swappedAction = a;
                r.swappedSlot = s;
            }
    // Written after the loop, which would otherwise match this slot too and put the old key back.
    options.actionKeys[action][slot] = key;
    r.message = uiFormat(TextKeyBound, {name.c_str(), actionName(action)});
    if (r.swappedAction >= 0)
        r.message += uiFormat(TextKeySwapped, {actionName(GameAction(r.swappedAction)), keyDisplayName(old).c_str()});
    return r;
}

void restoreDefaultControls() { options.actionKeys = defaultActionKeys; }

}  // namespace pelikor
