// Dialogs and help on the test host. Nothing is shown: a dialog with an edit
// box is given the script's next answer as if typed into its first edit box,
// then Enter is pressed; an answer due later is waited for, the clock
// running on. While it stays open the next answer is tried; with
// none left it is pressed once more with what is there, and then the host
// gives up, so a run never hangs on a dialog.
#include <string>

#include "platform/core/dialog_state.h"
#include "platform/headless/headless.h"
#include "platform/trace.h"

namespace plat {

namespace {

constexpr int MaxPresses = 16;

DialogItem* firstEdit(Dialog* d) {
    for (DialogItem& item : d->items)
        if (item.control->kind == ControlEdit) return &item;
    return nullptr;
}

// Typing stops at the edit's limit, never inside a character.
std::string typed(const std::string& answer, int limit) {
    if (limit <= 0 || answer.size() <= size_t(limit)) return answer;
    size_t n = size_t(limit);
    while (n > 0 && (uint8_t(answer[n]) & 0xC0) == 0x80) --n;
    return answer.substr(0, n);
}

}  // namespace

void headlessShowHelp(const char* file, int topic) {
    traceEvent("help", traceQuote(file) + " " + std::to_string(topic));
}

namespace backend {

bool createNativeDialog(Dialog*) { return true; }
void showNativeDialog(Dialog*) {}
void moveNativeDialog(Dialog*) {}
void destroyNativeDialog(Dialog*) {}

void runNativeDialog(Dialog* d) {
    DialogItem* edit = firstEdit(d);
    int presses = 0;
    while (!d->ended && presses < MaxPresses) {
        std::string answer;
        // Answers belong to dialogs that ask for text; an About box between
        // leaves them for the name entry.
        // With none yet the clock runs on to the script's next one.
        bool answered = edit && (headless::takeDialogAnswer(answer) ||
                                 (headless::awaitDialogAnswer() && headless::takeDialogAnswer(answer)));
        if (answered) edit->text = typed(answer, edit->control->textLimit);
        dialogKeyDown(d, KeyReturn);
        ++presses;
        if (!answered) break;
    }
    if (!d->ended) {
        traceEvent("dialog-stuck", traceQuote(d->caption.c_str()) + " " + std::to_string(presses));
        endDialog(d, -1);
    }
}

}  // namespace backend
}  // namespace plat
