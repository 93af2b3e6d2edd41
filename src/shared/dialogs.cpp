// The two dialog boxes, both centred over the main window as they open.
#include "shared/dialogs.h"

#include <cstring>
#include <iterator>

#include "shared/settings.h"
#include "shared/ui_text.h"
#include "shared/view.h"

namespace pelikor {

namespace {

using plat::ControlButton;
using plat::ControlEdit;
using plat::ControlIcon;
using plat::ControlStatic;

constexpr uint32_t StaticCentred = plat::StyleCentre | plat::StyleGroup;

const plat::DialogControl aboutControls[] = {
    {ControlButton, plat::IdOk, "OK", 47, 71, 38, 14, plat::StyleDefaultButton | plat::StyleTabStop, 0},
    {ControlIcon, plat::IdStatic, "PelikorIcon", 11, 32, 9, 10, 0, 0},
    {ControlStatic, plat::IdStatic, "3D Polygon Shooting Game", 15, 13, 101, 9, StaticCentred, 0},
    {ControlStatic, plat::IdStatic, "Pelikor", 29, 27, 73, 9, StaticCentred, 0},
    {ControlStatic, plat::IdStatic, "Version 1.03", 39, 42, 53, 9, StaticCentred, 0},
    {ControlStatic, plat::IdStatic, "(C) Pelikor developers", 17, 56, 97, 10, StaticCentred, 0},
};

// The edit box takes no more than the table keeps of a name. The line under
// it stays empty until a name is refused, so the player knows why the box
// stays open.
const plat::DialogControl inputNameControls[] = {
    {ControlEdit, ItemNameEdit, "", 10, 17, 119, 12, plat::StyleBorder | plat::StyleTabStop, 11},
    {ControlButton, plat::IdOk, "OK", 135, 16, 50, 14, plat::StyleTabStop, 0},
    {ControlStatic, plat::IdStatic, "Your name :", 11, 4, 60, 8, plat::StyleGroup, 0},
    {ControlStatic, ItemNameRefused, "", 11, 32, 174, 8, plat::StyleGroup, 0},
};

constexpr uint32_t DialogFrame = plat::StylePopup | plat::StyleVisible | plat::StyleCaption | plat::StyleModalFrame;

}  // namespace

void centreOverMainWindow(plat::Dialog* dialog) {
    plat::Rect m = plat::getWindowRect(view.mainWindow);
    plat::Rect d = plat::getWindowRect(dialog);
    int w = d.right - d.left, h = d.bottom - d.top;
    int left = (m.left + m.right) / 2 - w / 2;
    int top = (m.top + m.bottom) / 2 - h / 2;
    plat::moveWindow(dialog, left, top, w, h);
}

// clang-format off
const plat::DialogTemplate aboutDialog = {
    "ABOUT", DialogFrame | plat::StyleSetFont, 65, 53, 132, 92, "ABOUT", "Arial", 14,
    aboutControls, int(std::size(aboutControls)),
};
// clang-format on

// clang-format off
const plat::DialogTemplate inputNameDialog = {
    "INPUTNAME", DialogFrame | plat::StyleSystemMenu, 7, 16, 194, 44, "Your score is rank in!", nullptr, 0,
    inputNameControls, int(std::size(inputNameControls)),
};
// clang-format on

intptr_t AboutProc(plat::Dialog* dialog, uint32_t message, uintptr_t, intptr_t) {
    switch (message) {
    case plat::MsgInitDialog: centreOverMainWindow(dialog); return 1;
    // The command's source isn't checked, so closing the box by other means than the button ends
    // it too.
    case plat::MsgCommand: plat::endDialog(dialog, plat::IdOk); return 0;
    default: return 0;
    }
}

intptr_t InputNameProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case plat::MsgInitDialog:
        centreOverMainWindow(dialog);
        plat::setDlgItemText(dialog, ItemNameEdit, scores.lastEnteredName);
        return 1;
    case plat::MsgCommand: {
        // Cancel and the close box do nothing: the table needs a name.
        if (plat::lowWord(wParam) != plat::IdOk) return 0;
        char name[12];
        plat::getDlgItemText(dialog, ItemNameEdit, name, int(sizeof name));
        int end = int(std::strlen(name));
        while (end > 0 && name[end - 1] == ' ') --end;
        if (end == 0) {
            // Blanks are no name: the box is emptied for the name to come.
            plat::setDlgItemText(dialog, ItemNameEdit, "");
            plat::setDlgItemText(dialog, ItemNameRefused, uiText(TextEmptyName));
            return 0;
        }
        name[end] = 0;
        int start = 0;
        while (name[start] == ' ') ++start;
        std::memmove(name, name + start, size_t(end - start + 1));
        std::memcpy(scores.lastEnteredName, name, sizeof name);
        plat::endDialog(dialog, plat::IdOk);
        return 0;
    }
    default: return 0;
    }
}

}  // namespace pelikor
