// Inside the platform layer: the dialog record and what the shared dialog
// code asks of a backend.
#pragma once
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace plat {

struct DialogItem {
    const DialogControl* control;
    Rect pixels;  // in the dialog's client area
    std::string text;
};

struct Dialog {
    const DialogTemplate* layout = nullptr;
    DialogProc proc = nullptr;
    Window* owner = nullptr;
    std::string caption;
    Size baseUnits{};
    Size client{};
    Rect outer{};
    std::vector<DialogItem> items;  // in template order
    int focus = -1;                 // item with the keyboard focus
    bool ended = false;
    intptr_t result = -1;
    void* native = nullptr;  // the backend's own record
};

DialogItem* findDialogItem(Dialog* d, int id);
// The id Enter presses: the default push button's, else IdOk.
int defaultCommandOf(const Dialog* d);

namespace backend {

// Makes the dialog's hidden window from d->client and d->outer's corner;
// sets d->outer to what the host made. False when there is no host window.
bool createNativeDialog(Dialog* d);
void showNativeDialog(Dialog* d);
// The modal loop: returns once d->ended is set.
void runNativeDialog(Dialog* d);
void moveNativeDialog(Dialog* d);
void destroyNativeDialog(Dialog* d);
// The frames stood still while the dialog was open: the clock is read
// again, so that what the game times from its closing starts there.
void readClockAfterDialog();

}  // namespace backend
}  // namespace plat
