// Modal dialog boxes made from templates, run by a dialog procedure that
// receives init and command messages, as on the classic desktop.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "platform/window.h"

namespace plat {

struct Dialog;

// Classic message number, like those of window.h.
constexpr uint32_t MsgInitDialog = 0x0110;

// Command ids with a meaning of their own: Enter gives the default button's
// id (IdOk when there is none); Escape and the close box give IdCancel.
enum DialogId : int { IdOk = 1, IdCancel = 2, IdStatic = -1 };

// Notification codes in the high word of MsgCommand's wParam.
// NotifyChanged: a slider was moved (its text holds the new value).
enum DialogNotify : int { NotifyClicked = 0, NotifyChanged = 0x0300 };

// A slider's text is its value in decimal, from 0 to its textLimit.
enum ControlKind { ControlButton, ControlEdit, ControlStatic, ControlIcon, ControlSlider };

// Template and control styles, one set of bits for both.
// clang-format off
enum DialogStyle : uint32_t {
    StylePopup = 1u << 0,
    StyleVisible = 1u << 1,
    StyleCaption = 1u << 2,
    StyleSystemMenu = 1u << 3,  // a close box
    StyleModalFrame = 1u << 4,
    StyleSetFont = 1u << 5,     // the template names its font; else the system font
    StyleBorder = 1u << 6,
    StyleTabStop = 1u << 7,
    StyleGroup = 1u << 8,
    StyleDefaultButton = 1u << 9,
    StyleCentre = 1u << 10,     // text centred; left-aligned without it
};
// clang-format on

// Rectangles are in dialog units: x and width in quarters of the font's
// average character width, y and height in eighths of its height.
struct DialogControl {
    ControlKind kind;
    int id;
    const char* text;  // for ControlIcon the icon resource's name
    int x, y, width, height;
    uint32_t style;
    int textLimit;  // edit: the most bytes the user can type, 0 for no limit
};

struct DialogTemplate {
    const char* name;
    uint32_t style;
    int x, y, width, height;  // x, y from the owner's client area
    const char* caption;
    const char* fontFace;  // with StyleSetFont
    int fontPoints;
    const DialogControl* controls;
    int controlCount;
};

using DialogProc = intptr_t (*)(Dialog*, uint32_t, uintptr_t, intptr_t);

// Runs the dialog until the procedure calls endDialog; nothing else of the
// program runs meanwhile (no frames, no window messages). Returns the value
// given to endDialog, or -1 when the dialog could not be made (or, on the
// test host, when nobody answered it).
intptr_t dialogBox(Window* owner, const DialogTemplate& t, DialogProc proc, intptr_t param);
void endDialog(Dialog* d, intptr_t result);

bool setDlgItemText(Dialog* d, int id, const char* text);
// Copies at most size - 1 bytes and a terminating zero, never part of a
// UTF-8 character; returns the bytes copied (0 for an unknown id).
int getDlgItemText(Dialog* d, int id, char* buffer, int size);

// The dialog's outer rectangle on the screen, as for windows.
Rect getWindowRect(Dialog* d);
void moveWindow(Dialog* d, int x, int y, int width, int height);

// What the user does to an open dialog, as both hosts deliver it.
void dialogKeyDown(Dialog* d, int vk);  // Enter and Escape become commands
void dialogCloseBox(Dialog* d);
// Presses the button: a MsgCommand from the control.
void dialogClick(Dialog* d, int id);
// The user changed the control's value (a slider): a MsgCommand with
// NotifyChanged.
void dialogItemChanged(Dialog* d, int id);
// A key or pad button pressed in the dialog, offered to its procedure first
// as MsgKeyDown (wParam the virtual key, a pad button's pad key): true when
// the procedure took it (it returned nonzero), so that nothing else does.
bool dialogKeyCapture(Dialog* d, int vk);
bool dialogEnded(const Dialog* d);

// Dialog units of a template in pixels, through its font's base units.
Size dialogBaseUnits(const DialogTemplate& t);
Rect dialogUnitsToPixels(const DialogTemplate& t, int x, int y, int width, int height);

}  // namespace plat
