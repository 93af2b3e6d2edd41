// Modal dialogs, shared by both backends: the record made from the template,
// dialog units, item text, and the keys and close box turned into commands.
// The backend shows the dialog and runs its loop.
#include <cstring>
#include <string>

#include "platform/core/dialog_state.h"
#include "platform/core/input_watch.h"
#include "platform/core/window_state.h"
#include "platform/draw.h"
#include "platform/trace.h"

namespace plat {

namespace {

// The classic base units of the system font.
constexpr Size SystemBaseUnits{8, 16};
constexpr int ScreenDpi = 96;

// a * b / c rounded half away from zero, as the classic MulDiv.
int mulDiv(int a, int b, int c) {
    long long p = (long long)a * b;
    long long half = c / 2;
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}

// Kept out of line, as sendMessage is: the procedure may open a box.
[[gnu::noinline]] void sendCommand(Dialog* d, int id, int notify) {
    if (!d || d->ended || !d->proc) return;
    d->proc(d, MsgCommand, (uintptr_t(uint16_t(notify)) << 16) | uintptr_t(uint16_t(id)), 0);
}

Point ownerClientOrigin(Window* owner) {
    if (!owner) return {0, 0};
    backend::Metrics m = backend::metrics();
    return {owner->outer.left + m.frameWidth,
            owner->outer.top + m.frameHeight + m.captionHeight + (owner->menu ? m.menuHeight : 0)};
}

}  // namespace

Size dialogBaseUnits(const DialogTemplate& t) {
    if (!(t.style & StyleSetFont) || !t.fontFace || !*t.fontFace) return SystemBaseUnits;
    // Average width of the alphabet and the cell height, as the classic
    // dialog manager measures its font.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    Font* font = createFont(-mulDiv(t.fontPoints, ScreenDpi, 72), 400, false, t.fontFace);
    Dc* dc = createCompatibleDc(nullptr);
    Font* previous = selectFont(dc, font);
    Size extent = getTextExtent(dc, alphabet, int(sizeof alphabet - 1));
    selectFont(dc, previous);
    deleteDc(dc);
    deleteFont(font);
    if (extent.cx <= 0 || extent.cy <= 0) return SystemBaseUnits;
    return {(extent.cx / 26 + 1) / 2, extent.cy};
}

Rect dialogUnitsToPixels(const DialogTemplate& t, int x, int y, int width, int height) {
    Size base = dialogBaseUnits(t);
    int left = mulDiv(x, base.cx, 4), top = mulDiv(y, base.cy, 8);
    return {left, top, left + mulDiv(width, base.cx, 4), top + mulDiv(height, base.cy, 8)};
}

DialogItem* findDialogItem(Dialog* d, int id) {
    if (!d || id == IdStatic) return nullptr;
    for (DialogItem& item : d->items)
        if (item.control->id == id) return &item;
    return nullptr;
}

int defaultCommandOf(const Dialog* d) {
    for (const DialogItem& item : d->items)
        if (item.control->kind == ControlButton && (item.control->style & StyleDefaultButton)) return item.control->id;
    return IdOk;
}

intptr_t dialogBox(Window* owner, const DialogTemplate& t, DialogProc proc, intptr_t param) {
    if (!proc) return -1;
    Dialog d;
    d.layout = &t;
    d.proc = proc;
    d.owner = owner;
    d.caption = t.caption ? t.caption : "";
    d.baseUnits = dialogBaseUnits(t);
    auto scaleX = [&](int v) { return mulDiv(v, d.baseUnits.cx, 4); };
    auto scaleY = [&](int v) { return mulDiv(v, d.baseUnits.cy, 8); };
    d.client = {scaleX(t.width), scaleY(t.height)};
    Point origin = ownerClientOrigin(owner);
    int left = origin.x + scaleX(t.x), top = origin.y + scaleY(t.y);
    d.outer = {left, top, left + d.client.cx, top + d.client.cy};
    d.items.reserve(size_t(t.controlCount > 0 ? t.controlCount : 0));
    for (int i = 0; i < t.controlCount; ++i) {
        const DialogControl& c = t.controls[i];
        int x = scaleX(c.x), y = scaleY(c.y);
        d.items.push_back({&c, {x, y, x + scaleX(c.width), y + scaleY(c.height)}, c.text ? c.text : ""});
        if (d.focus < 0 && (c.style & StyleTabStop)) d.focus = i;
    }
    if (!backend::createNativeDialog(&d)) return -1;
    traceEvent("dialog", traceQuote(d.caption.c_str()));
    int focusId = d.focus >= 0 ? d.items[size_t(d.focus)].control->id : 0;
    // The focus goes to the first tab stop whatever the procedure answers:
    // there is no way for it to choose another.
    proc(&d, MsgInitDialog, uintptr_t(focusId), param);
    if (!d.ended) {
        backend::showNativeDialog(&d);
        backend::runNativeDialog(&d);
        // What was typed, for a replay to type it again.
        for (const DialogItem& item : d.items)
            if (item.control->kind == ControlEdit) {
                noteInput(InputAnswer, 0, 0, 0, item.text);
                break;
            }
        backend::readClockAfterDialog();
    }
    traceEvent("dialog-end", traceQuote(d.caption.c_str()) + " " + std::to_string(d.result));
    backend::destroyNativeDialog(&d);
    return d.result;
}

void endDialog(Dialog* d, intptr_t result) {
    if (!d || d->ended) return;
    d->ended = true;
    d->result = result;
}

bool setDlgItemText(Dialog* d, int id, const char* text) {
    DialogItem* item = findDialogItem(d, id);
    if (!item) return false;
    item->text = text ? text : "";
    return true;
}

int getDlgItemText(Dialog* d, int id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    DialogItem* item = findDialogItem(d, id);
    if (!item) return 0;
    const std::string& text = item->text;
    size_t n = text.size() < size_t(size - 1) ? text.size() : size_t(size - 1);
    // A character cut in two would leave bytes that are no text at all.
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return int(n);
}

Rect getWindowRect(Dialog* d) { return d ? d->outer : Rect{}; }

void moveWindow(Dialog* d, int x, int y, int width, int height) {
    if (!d) return;
    d->outer = {x, y, x + width, y + height};
    backend::moveNativeDialog(d);
}

void dialogKeyDown(Dialog* d, int vk) {
    if (!d) return;
    if (vk == KeyReturn)
        sendCommand(d, defaultCommandOf(d), NotifyClicked);
    else if (vk == KeyEscape)
        sendCommand(d, IdCancel, NotifyClicked);
}

// A close box sends what Escape does, with or without a cancel button.
void dialogCloseBox(Dialog* d) { sendCommand(d, IdCancel, NotifyClicked); }

void dialogClick(Dialog* d, int id) { sendCommand(d, id, NotifyClicked); }

void dialogItemChanged(Dialog* d, int id) { sendCommand(d, id, NotifyChanged); }

bool dialogKeyCapture(Dialog* d, int vk) {
    if (!d || d->ended || !d->proc || vk <= 0) return false;
    return d->proc(d, MsgKeyDown, uintptr_t(vk), 0) != 0;
}

bool dialogEnded(const Dialog* d) { return !d || d->ended; }

}  // namespace plat
