// The Controls dialog, laid out from the action table: a row per action.
#include "app/controls_dialog.h"

#include <string>
#include <vector>

#include "shared/controls.h"
#include "shared/dialogs.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/ui_text.h"

namespace pelikor {

namespace {

using plat::ControlButton;
using plat::ControlStatic;

// Dialog units of the layout.
constexpr int RowTop = 20, RowStep = 13, RowHeight = 12;
// The name column ends at 68, two units short of the first binding column.
constexpr int NameLeft = 6, NameWidth = 62;
// The columns are 54 apart and a cell is 50 wide, which leaves a gap of 4. The headers and the OK
// button use CellLeft[2] directly, so the layout counts on at least three slots.
constexpr int CellLeft[BindingSlots] = {70, 124, 178};
constexpr int CellWidth = 50;
// The lower edge of the rows, from which the message, the buttons and the dialog's height are
// placed. It grows with the action table: ten actions would put it at 20 + 13 * 10 = 150.
constexpr int Bottom = RowTop + RowStep * ActionCount;

// The binding waiting for its key, or -1; set afresh whenever the dialog
// opens, so it needs no reset.
int waitingCell = -1;

// Texts are fetched in the language in use at the time of the call, so a finished list suits that
// language alone.
std::vector<plat::DialogControl> makeControls() {
    std::vector<plat::DialogControl> c;
    const char* headers[] = {uiText(TextActionHeader), uiText(TextKeyHeader), uiText(TextKeyHeader),
                             uiText(TextPadHeader)};
    const int headerLeft[] = {NameLeft, CellLeft[0], CellLeft[1], CellLeft[2]};
    for (int i = 0; i < 4; ++i) c.push_back({ControlStatic, plat::IdStatic, headers[i], headerLeft[i], 6, 50, 8, 0, 0});
    for (int a = 0; a < ActionCount; ++a) {
        int y = RowTop + RowStep * a;
        c.push_back({ControlStatic, plat::IdStatic, actionName(GameAction(a)), NameLeft, y + 2, NameWidth, 8, 0, 0});
        // Cells are numbered row by row: with three slots, action 2 and slot 1 give cell 7.
        // ControlsProc undoes this by division and remainder, so both have to change together. The
        // labels start empty and are filled in by showBindings.
        for (int s = 0; s < BindingSlots; ++s)
            c.push_back({ControlButton, ItemFirstBinding + a * BindingSlots + s, "", CellLeft[s], y, CellWidth,
                         RowHeight, plat::StyleTabStop, 0});
    }
    // From 6 and 222 wide, the message ends at 228, level with the right edge of the last column,
    // 178 + 50.
    c.push_back({ControlStatic, ItemControlsMessage, "", NameLeft, Bottom + 4, 222, 16, 0, 0});
    c.push_back({ControlButton, ItemControlsDefaults, uiText(TextDefaults), CellLeft[1], Bottom + 24, CellWidth, 14,
                 plat::StyleTabStop, 0});
    c.push_back({ControlButton, plat::IdOk, "OK", CellLeft[2], Bottom + 24, CellWidth, 14,
                 plat::StyleDefaultButton | plat::StyleTabStop, 0});
    return c;
}

// Rewrites all the cells and not just one, so a cell that has stopped waiting gets its key's name
// back.
void showBindings(plat::Dialog* dialog) {
    for (int a = 0; a < ActionCount; ++a)
        for (int s = 0; s < BindingSlots; ++s) {
            int cell = a * BindingSlots + s;
            // With waitingCell at -1 no cell matches, and every one shows its key.
            std::string text = cell == waitingCell ? uiText(s == PadSlot ? TextPressAButton : TextPressAKey)
                                                   : keyDisplayName(options.actionKeys[a][s]);
            plat::setDlgItemText(dialog, ItemFirstBinding + cell, text.c_str());
        }
}

void say(plat::Dialog* dialog, const std::string& text) {
    plat::setDlgItemText(dialog, ItemControlsMessage, text.c_str());
}

void stopWaiting(plat::Dialog* dialog, const std::string& text) {
    // Cleared before the redraw, or the cell would go on showing its prompt.
    waitingCell = -1;
    showBindings(dialog);
    say(dialog, text);
}

}  // namespace

// One layout per language, made when first shown in it.
const plat::DialogTemplate& controlsDialog() {
    // Static because each template points into its vector's storage. A vector is filled once and
    // not resized afterwards, so that pointer stays good for later openings.
    static std::vector<plat::DialogControl> controls[2];
    static plat::DialogTemplate templates[2];
    int chosen = options.language == LanguageEnglish ? 1 : 0;
    if (controls[chosen].empty()) {
        controls[chosen] = makeControls();
        templates[chosen] = {
            "CONTROLS",
            plat::StylePopup | plat::StyleVisible | plat::StyleCaption | plat::StyleModalFrame | plat::StyleSystemMenu,
            10,
            10,
            CellLeft[2] + CellWidth + 6,
            Bottom + 44,
            uiText(TextControlsTitle),
            nullptr,
            0,
            controls[chosen].data(),
            int(controls[chosen].size())};
    }
    return templates[chosen];
}

intptr_t ControlsProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case plat::MsgInitDialog:
        centreOverMainWindow(dialog);
        // Also writes the first labels on the binding buttons, which the layout leaves blank.
        stopWaiting(dialog, uiText(TextClickToChange));
        return 1;
    case plat::MsgKeyDown: {
        // With no cell waiting, the key is passed back as not handled.
        if (waitingCell < 0) return 0;
        int key = int(wParam);
        // Escape gives up the change and never reaches bindKey, so it can't be bound from this
        // dialog.
        if (key == plat::KeyEscape) {
            stopWaiting(dialog, uiText(TextNothingChanged));
            return 1;
        }
        // With three slots, cell 7 gives action 7 / 3 = 2 and slot 7 % 3 = 1.
        BindResult r = bindKey(GameAction(waitingCell / BindingSlots), waitingCell % BindingSlots, key);
        // A refused key leaves the cell waiting, so the player reads the reason and can press
        // another at once.
        if (r.bound)
            stopWaiting(dialog, r.message);
        else
            say(dialog, r.message);
        return 1;
    }
    case plat::MsgCommand: {
        int id = plat::lowWord(wParam);
        if (id >= ItemFirstBinding && id < ItemFirstBinding + ActionCount * BindingSlots) {
            // Clicking another cell while one is waiting just moves the wait; the redraw gives the
            // earlier cell its key name back.
            waitingCell = id - ItemFirstBinding;
            showBindings(dialog);
            GameAction action = GameAction(waitingCell / BindingSlots);
            bool pad = waitingCell % BindingSlots == PadSlot;
            say(dialog, uiFormat(pad ? TextPressNewButton : TextPressNewKey, {actionName(action)}));
        } else if (id == ItemControlsDefaults) {
            // Restored before stopWaiting, whose redraw then shows the default keys.
            restoreDefaultControls();
            stopWaiting(dialog, uiText(TextDefaultsBack));
        } else if (id == plat::IdOk || id == plat::IdCancel) {
            // OK and Cancel close alike: bindKey has dealt with each key as it was pressed, so
            // nothing is saved or undone here.
            waitingCell = -1;
            plat::endDialog(dialog, plat::IdOk);
        }
        return 0;
    }
    default: return 0;
    }
}

}  // namespace pelikor
