// The About box and the name entry on the test host: the name rules, the
// ways out of each dialog, centring, item text, and the Help command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/controls_dialog.h"
#include "app/main_window.h"
#include "app/modes.h"
#include "app/volume_dialog.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "shared/controls.h"
#include "shared/dialogs.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/settings.h"
#include "shared/ui_text.h"
#include "support/headless_window.h"
#include "support/reset.h"
#include "support/trace_capture.h"

using namespace pelikor;

namespace {

// Wraps a dialog's procedure: notes where the dialog stands before and
// after its init, lets a test act on the open dialog, counts commands.
struct Probe {
    // The procedure under test. run() sets it before the dialog opens, and probeProc passes each
    // message on to it and hands its result back.
    plat::DialogProc inner = nullptr;
    // Acts on the dialog as a player would, once its own init is done; null means no action. It
    // stays set from one run() to the next within a test, so a test that runs a second dialog sets
    // it again or repeats the action.
    void (*afterInit)(plat::Dialog*) = nullptr;
    // Window rectangles around the procedure's handling of MsgInitDialog: the difference between
    // them is the move or resize that the procedure itself made.
    plat::Rect before{}, after{};
    // Tells whether the dialog was closed by afterInit or the init itself, rather than later by
    // the host's own Enter.
    bool endedAfterInit = false;
    int commands = 0;
    std::string refusal, editAfterCommand;  // the name box's, after the last command
};
// Global because probeProc and the afterInit lambdas are plain functions and can carry no state of
// their own.
Probe probe;

// Stands in for the real procedure in the dialog box. Whatever is to be compared is read on both
// sides of the inner call, so that call must stay between the two rectangle reads, and the name
// box's texts must be read after it.
intptr_t probeProc(plat::Dialog* d, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == plat::MsgCommand) ++probe.commands;
    if (message == plat::MsgInitDialog) probe.before = plat::getWindowRect(d);
    intptr_t r = probe.inner(d, message, wParam, lParam);
    // The texts are read once the procedure has answered the command, so they show the refusal and
    // the emptied box. In a dialog without these items both read as empty.
    if (message == plat::MsgCommand) {
        char text[128];
        plat::getDlgItemText(d, ItemNameRefused, text, int(sizeof text));
        probe.refusal = text;
        plat::getDlgItemText(d, ItemNameEdit, text, int(sizeof text));
        probe.editAfterCommand = text;
    }
    // The after rectangle is taken ahead of afterInit, so nothing a test does to the open dialog
    // can change the measured place.
    if (message == plat::MsgInitDialog) {
        probe.after = plat::getWindowRect(d);
        if (probe.afterInit) probe.afterInit(d);
        probe.endedAfterInit = plat::dialogEnded(d);
    }
    return r;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openGameWindow(640, 442);
        // Times in the trace count from the tick given here, which is why the lines expected below
        // begin with 0.
        testing_support::startTraceCapture(trace, 1000000);
        // The probe outlives each test; without this an afterInit left by an earlier test would
        // act on the next test's dialog.
        probe = Probe{};
        // The name entry offers the last name entered, so this is what a run without typing
        // confirms.
        std::strcpy(scores.lastEnteredName, "Before");
    }
    void TearDown() override {
        testing_support::stopTraceCapture(trace);
        testing_support::resetEveryLayer();
    }
    std::string traced() { return testing_support::capturedTrace(trace); }
    // Replaces the whole queue of answers the host will type. What an earlier case left unused is
    // drained first, or the next dialog would take it as its own.
    static void answer(const std::vector<std::string>& answers) {
        std::string spare;
        while (plat::headless::takeDialogAnswer(spare)) {
        }
        for (const std::string& a : answers) plat::headless::queueDialogAnswer(a);
    }
    // Opens the dialog modally with the probe in between and returns the value it was ended with,
    // or -1 when the host gave up. Only the procedure and the count are set anew: afterInit and
    // the texts of the last command stay.
    static intptr_t run(const plat::DialogTemplate& t, plat::DialogProc proc) {
        probe.inner = proc;
        probe.commands = 0;
        return plat::dialogBox(view.mainWindow, t, probeProc, 0);
    }

    testing_support::TraceCapture trace;
};

struct NameCase {
    const char* label;
    std::vector<std::string> answers;
    const char* name;
    // How many commands the dialog should get: one for each name refused and one for the name
    // accepted.
    int presses;
};

// The order of the rules decides the result: cut to 11 characters, then strip the spaces at the
// ends. Three spaces and 13 letters are cut to three spaces and ABCDEFGH, which leaves 8 letters;
// stripping first would have left 11.
TEST_F(Dialogs, TheNameKeepsWhatTheRulesLeave) {
    // clang-format off
    const NameCase cases[] = {
        {"spaces inside stay", {"  Bob Smith  "}, "Bob Smith", 1},
        {"14 characters: the first 11", {"ABCDEFGHIJKLMN"}, "ABCDEFGHIJK", 1},
        {"cut first, then the spaces go", {"   ABCDEFGHIJKLM"}, "ABCDEFGH", 1},
        {"one character", {"Z"}, "Z", 1},
        {"nothing typed: the last name", {}, "Before", 1},
        {"spaces only: it stays open", {"     ", "  Al"}, "Al", 2},
    };
    // clang-format on
    for (const NameCase& c : cases) {
        // Put back for each case, since an accepted name is stored here and would be offered to
        // the next one.
        std::strcpy(scores.lastEnteredName, "Before");
        answer(c.answers);
        EXPECT_EQ(run(inputNameDialog, InputNameProc), plat::IdOk) << c.label;
        EXPECT_STREQ(scores.lastEnteredName, c.name) << c.label;
        EXPECT_EQ(probe.commands, c.presses) << c.label;
        // With a single press the name was accepted and the refusal line is still empty. With two,
        // the line written for the blank answer still stands when the second name is taken.
        EXPECT_EQ(probe.refusal, c.presses > 1 ? std::string(uiText(TextEmptyName)) : "") << c.label;
    }
}

TEST_F(Dialogs, TheProcedureReadsElevenCharactersWhateverTheBoxHolds) {
    // Text put in by the program is not held to the typing limit.
    probe.afterInit = [](plat::Dialog* d) { plat::setDlgItemText(d, ItemNameEdit, "  ABCDEFGHIJKLMN"); };
    // No answers, so the host confirms the text that the program put in.
    answer({});
    EXPECT_EQ(run(inputNameDialog, InputNameProc), plat::IdOk);
    // The first 11 characters are two spaces and nine letters, so the name ends at I.
    EXPECT_STREQ(scores.lastEnteredName, "ABCDEFGHI");
}

struct BlankCase {
    const char* last;
    std::vector<std::string> answers;
    int presses;
};

// A blank name is refused in two ways here: offered from the last entry, or typed. The host
// presses Enter once more when its answers run out, so two blank answers make three commands, and
// then it gives up with -1.
TEST_F(Dialogs, AnEmptyOrBlankNameKeepsItOpenUntilTheHostGivesUp) {
    // clang-format off
    const BlankCase cases[] = {
        {"", {}, 1},
        {"   ", {}, 1},
        {"", {"", "    "}, 3},
    };
    // clang-format on
    for (const BlankCase& c : cases) {
        std::strcpy(scores.lastEnteredName, c.last);
        answer(c.answers);
        EXPECT_EQ(run(inputNameDialog, InputNameProc), -1) << "'" << c.last << "'";
        EXPECT_EQ(probe.commands, c.presses) << "'" << c.last << "'";
        EXPECT_STREQ(scores.lastEnteredName, c.last) << "nothing confirmed, nothing stored";
        EXPECT_EQ(probe.refusal, std::string(uiText(TextEmptyName))) << "the box says why it stays open";
        // A refusal clears the box, so spaces left in it are not confirmed again by the next
        // Enter.
        EXPECT_EQ(probe.editAfterCommand, "") << "emptied for the name to come";
    }
    // The trace covers all three runs, so each line is looked for anywhere in it and not at a
    // fixed place.
    std::string t = traced();
    EXPECT_NE(t.find("dialog \"Your score is rank in!\"\n"), std::string::npos) << t;
    EXPECT_NE(t.find("dialog-stuck \"Your score is rank in!\" 3\n"), std::string::npos) << t;
    EXPECT_NE(t.find("dialog-end \"Your score is rank in!\" -1\n"), std::string::npos) << t;
}

TEST_F(Dialogs, TheCloseBoxAndEscapeDoNotCloseTheNameEntry) {
    // Four ways that might close a dialog, each arriving as a command. They go through probeProc
    // while the init message is still being handled, so they are counted too.
    probe.afterInit = [](plat::Dialog* d) {
        plat::dialogCloseBox(d);
        plat::dialogKeyDown(d, plat::KeyEscape);
        plat::dialogClick(d, plat::IdCancel);
        plat::dialogClick(d, ItemNameEdit);
    };
    answer({"Dave"});
    EXPECT_EQ(run(inputNameDialog, InputNameProc), plat::IdOk);
    // None of the four ended it; the dialog was still open for the host to type into.
    EXPECT_FALSE(probe.endedAfterInit);
    // Four commands from the probe and one from the host's Enter after typing Dave.
    EXPECT_EQ(probe.commands, 5);
    EXPECT_STREQ(scores.lastEnteredName, "Dave");
}

TEST_F(Dialogs, EnterWithoutADefaultButtonPressesOk) {
    // The key is pressed from inside the init, so the dialog ends before the host would type or
    // press anything. No answers are queued for that reason.
    probe.afterInit = [](plat::Dialog* d) {
        plat::setDlgItemText(d, ItemNameEdit, "Erin");
        plat::dialogKeyDown(d, plat::KeyReturn);
    };
    EXPECT_EQ(run(inputNameDialog, InputNameProc), plat::IdOk);
    // Shows that the Enter above closed it, not a later one from the host.
    EXPECT_TRUE(probe.endedAfterInit);
    EXPECT_STREQ(scores.lastEnteredName, "Erin");
}

TEST_F(Dialogs, AnyCommandClosesTheAboutBox) {
    // The last action calls the procedure directly, without the probe, with a nonzero high word
    // and an id other than OK in the low word. The procedure must end the dialog for that as well,
    // so it may not test the id or the code.
    void (*const actions[])(plat::Dialog*) = {
        [](plat::Dialog* d) { plat::dialogKeyDown(d, plat::KeyReturn); },
        [](plat::Dialog* d) { plat::dialogKeyDown(d, plat::KeyEscape); },
        [](plat::Dialog* d) { plat::dialogCloseBox(d); },
        [](plat::Dialog* d) { plat::dialogClick(d, plat::IdOk); },
        [](plat::Dialog* d) { plat::dialogClick(d, 1234); },
        [](plat::Dialog* d) { AboutProc(d, plat::MsgCommand, (uintptr_t(0x0300) << 16) | 55, 0); },
    };
    for (auto action : actions) {
        probe.afterInit = action;
        // The result is the same IdOk whichever command closed the box, Escape and the close box
        // included.
        EXPECT_EQ(run(aboutDialog, AboutProc), plat::IdOk);
        EXPECT_TRUE(probe.endedAfterInit);
    }
    // The counterpart: a letter key leaves the box open, and it takes the host's Enter to end it.
    // That Enter is then the only command counted.
    probe.afterInit = [](plat::Dialog* d) { plat::dialogKeyDown(d, 'A'); };
    EXPECT_EQ(run(aboutDialog, AboutProc), plat::IdOk);
    EXPECT_FALSE(probe.endedAfterInit) << "a key that makes no command";
    EXPECT_EQ(probe.commands, 1) << "the host's Enter";
}

TEST_F(Dialogs, TheAboutBoxLeavesTheAnswersToTheNameEntry) {
    // Queued before the About box opens; if that box used up the answer, the name entry would
    // confirm Before instead.
    answer({"Faye"});
    EXPECT_EQ(run(aboutDialog, AboutProc), plat::IdOk);
    EXPECT_EQ(run(inputNameDialog, InputNameProc), plat::IdOk);
    EXPECT_STREQ(scores.lastEnteredName, "Faye");
}

struct PlaceCase {
    int left, top;
};

// The test host has no frame or caption: a dialog's outer size is its
// client size, 8 x 16 pixels a base unit for the system font.
TEST_F(Dialogs, BothAreCentredOverTheMainWindow) {
    // The origin, a plain offset, a place partly off the screen to the upper left, and one a pixel
    // short of the far corner: 383 + 640 = 1023 and 325 + 442 = 767 on a screen of 1024 by 768.
    const PlaceCase places[] = {{0, 0}, {100, 50}, {-333, -17}, {383, 325}};
    for (const PlaceCase& p : places) {
        plat::moveWindow(view.mainWindow, p.left, p.top, 640, 442);
        plat::Rect m = plat::getWindowRect(view.mainWindow);
        // The expected centres below hold only if the move has kept the width.
        ASSERT_EQ(m.right - m.left, 640);

        answer({"Gus"});
        run(inputNameDialog, InputNameProc);
        // A dialog unit is a quarter of the base width and an eighth of the base height, here 2
        // pixels each way. The 14 pixels are therefore 7 units and the 32 below are 16, with the
        // 19 of the menu bar added to the height.
        EXPECT_EQ(probe.before.left, p.left + 14) << "from the template's place over the client area";
        EXPECT_EQ(probe.before.top, p.top + 19 + 32);
        EXPECT_EQ(probe.after.right - probe.after.left, 388);
        EXPECT_EQ(probe.after.bottom - probe.after.top, 88) << "with the line for a refusal";
        // Half of 388 is 194. At left 100 the window's middle is (100 + 740) / 2 = 420, so the
        // dialog starts at 226. Left plus right is twice the left plus 640 and so even, and the
        // halving drops nothing at negative places either.
        EXPECT_EQ(probe.after.left, (m.left + m.right) / 2 - 194) << p.left;
        EXPECT_EQ(probe.after.top, (m.top + m.bottom) / 2 - 44) << p.top;

        // The About box has a font of its own, so its size is taken from the probe instead of
        // being written out as for the name entry.
        run(aboutDialog, AboutProc);
        int w = probe.after.right - probe.after.left, h = probe.after.bottom - probe.after.top;
        EXPECT_EQ(w, probe.before.right - probe.before.left) << "the size stays";
        EXPECT_EQ(h, probe.before.bottom - probe.before.top);
        EXPECT_EQ(probe.after.left, (m.left + m.right) / 2 - w / 2) << p.left;
        EXPECT_EQ(probe.after.top, (m.top + m.bottom) / 2 - h / 2) << p.top;
    }
    plat::Rect m = plat::getWindowRect(view.mainWindow);
    EXPECT_EQ(m.left, 383) << "the main window stays where it is";
}

TEST_F(Dialogs, TheAboutBoxIsLaidOutInItsFontsUnits) {
    // Arial of 14 points is larger than the system font, and every
    // control lies inside the box.
    plat::Size base = plat::dialogBaseUnits(aboutDialog);
    EXPECT_GT(base.cx, 8);
    EXPECT_GT(base.cy, 16);
    // The box goes through the same conversion as its controls, so the comparison holds for
    // whatever size the font turns out to have.
    plat::Rect box = plat::dialogUnitsToPixels(aboutDialog, 0, 0, aboutDialog.width, aboutDialog.height);
    for (int i = 0; i < aboutDialog.controlCount; ++i) {
        const plat::DialogControl& c = aboutDialog.controls[i];
        plat::Rect r = plat::dialogUnitsToPixels(aboutDialog, c.x, c.y, c.width, c.height);
        EXPECT_GE(r.left, 0) << c.text;
        EXPECT_LE(r.right, box.right) << c.text;
        EXPECT_LE(r.bottom, box.bottom) << c.text;
    }
    // The name entry keeps the system font, so its units stay at the plain 8 by 16.
    plat::Size system = plat::dialogBaseUnits(inputNameDialog);
    EXPECT_EQ(system.cx, 8);
    EXPECT_EQ(system.cy, 16);
}

// The Audio dialog opens with the volumes there are; each slider moved is
// applied at once, the effects' with a test sound, and any way out keeps it.
TEST_F(Dialogs, TheAudioDialogAppliesEachVolumeAtOnce) {
    options.musicVolume = 80;
    options.effectsVolume = 60;
    options.soundEnabled = 1;
    // The checks stand inside the lambda because the dialog is modal: only here can the options be
    // looked at while it is open.
    probe.afterInit = [](plat::Dialog* d) {
        char text[8];
        plat::getDlgItemText(d, ItemMusicVolume, text, int(sizeof text));
        EXPECT_STREQ(text, "80");
        plat::setDlgItemText(d, ItemMusicVolume, "35");
        // Text set by the program does not count as a move of the slider; this call reports the
        // change to the dialog.
        plat::dialogItemChanged(d, ItemMusicVolume);
        EXPECT_EQ(options.musicVolume, 35) << "at once, before the dialog closes";
        plat::setDlgItemText(d, ItemEffectsVolume, "0");
        plat::dialogItemChanged(d, ItemEffectsVolume);
        // Left by the close box and not by OK, and both volumes must still be kept.
        plat::dialogCloseBox(d);
    };
    EXPECT_EQ(run(volumeDialog(), VolumeProc), plat::IdOk);
    EXPECT_EQ(options.musicVolume, 35);
    EXPECT_EQ(options.effectsVolume, 0);
    std::string t = traced();
    EXPECT_NE(t.find(" sound GETITEM flush=1\n"), std::string::npos) << "the effects' test sound\n" << t;
    // The first and the last match are at the same place, so the sound was asked for exactly once,
    // although two sliders moved.
    EXPECT_EQ(t.find(" sound GETITEM"), t.rfind(" sound GETITEM")) << "the music slider plays none";
}

// The Controls dialog: a click makes a binding wait for its key, the key
// is bound (swapping with the action that had it, and saying so), one of
// the game's own keys is refused, Esc keeps what was there, Defaults brings
// the game's keys back.
TEST_F(Dialogs, TheControlsDialogRebindsSwapsRefusesAndRestores) {
    // Static so that the lambda, which may capture nothing, can reach it; cleared next because it
    // would otherwise keep its lines when the test is repeated.
    static std::vector<std::string> said;
    said.clear();
    options.language = LanguageEnglish;
    probe.afterInit = [](plat::Dialog* d) {
        auto text = [&](int id) {
            char buffer[128];
            plat::getDlgItemText(d, id, buffer, int(sizeof buffer));
            return std::string(buffer);
        };
        // The item ids form a grid, one row of BindingSlots for each action: the first key, the
        // second key at + 1 and the pad button at + PadSlot.
        int fire = ItemFirstBinding + ActionFire * BindingSlots;
        EXPECT_EQ(text(fire), "Shift");
        EXPECT_EQ(text(fire + 1), "Space");
        EXPECT_EQ(text(fire + PadSlot), "Pad A");
        EXPECT_FALSE(plat::dialogKeyCapture(d, 'F')) << "nothing waits: keys are the dialog's";
        plat::dialogClick(d, fire);
        EXPECT_EQ(text(fire), "press a key");
        // The key counts as taken although it is refused, and the binding goes on waiting: Z is
        // bound next without another click.
        EXPECT_TRUE(plat::dialogKeyCapture(d, plat::keyF(2)));
        // Copied at once, as the next key replaces the message.
        said.push_back(text(ItemControlsMessage));
        EXPECT_TRUE(plat::dialogKeyCapture(d, 'Z'));
        said.push_back(text(ItemControlsMessage));
        EXPECT_EQ(text(fire), "Z");
        EXPECT_EQ(text(ItemFirstBinding + ActionFlashBomb * BindingSlots), "Shift");
        plat::dialogClick(d, fire + 1);
        // The waiting binding takes Esc for itself. The dialog must not see it, or it would close.
        EXPECT_TRUE(plat::dialogKeyCapture(d, plat::KeyEscape)) << "Esc while waiting keeps the key";
        EXPECT_FALSE(plat::dialogEnded(d));
        EXPECT_EQ(text(fire + 1), "Space");
        plat::dialogKeyDown(d, plat::KeyReturn);
    };
    EXPECT_EQ(run(controlsDialog(), ControlsProc), plat::IdOk);
    EXPECT_EQ(said, (std::vector<std::string>{"F2 is the game's own key: choose another.",
                                              "Z is now Fire. It was Flash bomb, which takes Shift."}));
    EXPECT_EQ(options.actionKeys[ActionFire][0], 'Z');
    EXPECT_EQ(options.actionKeys[ActionFlashBomb][0], plat::KeyShift);

    // A second dialog over the keys just changed. Leaving by the close box shows that Defaults
    // took effect when clicked and needed no OK.
    probe.afterInit = [](plat::Dialog* d) {
        plat::dialogClick(d, ItemControlsDefaults);
        plat::dialogCloseBox(d);
    };
    run(controlsDialog(), ControlsProc);
    EXPECT_EQ(options.actionKeys[ActionFire][0], plat::KeyShift);
    EXPECT_EQ(options.actionKeys[ActionFlashBomb][0], 'Z');
}

const plat::DialogControl itemControls[] = {
    {plat::ControlEdit, 5, "", 0, 0, 50, 10, plat::StyleTabStop, 0},
    {plat::ControlStatic, plat::IdStatic, "static", 0, 12, 50, 8, 0, 0},
};
// The 2 at the end is the number of entries in itemControls and has to follow that array.
const plat::DialogTemplate itemDialog = {"ITEMS", plat::StyleCaption, 0, 0, 60, 30, "Items", nullptr,
                                         0,       itemControls,       2};

// Ends on any command with 7, a value unlike IdOk, so the test can see that run() returns what
// endDialog was given.
intptr_t itemProc(plat::Dialog* d, uint32_t message, uintptr_t, intptr_t) {
    if (message == plat::MsgCommand) plat::endDialog(d, 7);
    return 0;
}

// The size counts the terminating zero, the length does not; both are bytes, not characters.
struct ReadCase {
    const char* text;
    int size;
    const char* want;
    int length;
};

TEST_F(Dialogs, ItemTextIsCutToTheBufferNeverInsideACharacter) {
    probe.afterInit = [](plat::Dialog* d) {
        // clang-format off
        const ReadCase cases[] = {
            {"hello", 12, "hello", 5},
            {"hello", 3, "he", 2},
            {"hello", 1, "", 0},
            {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 12, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 10},
            {"ab\xE3\x81\x82", 5, "ab", 2},
            {"ab\xE3\x81\x82", 6, "ab\xE3\x81\x82", 5},
        };
        // clang-format on
        for (const ReadCase& c : cases) {
            // A failed ASSERT returns from the lambda only, so the dialog still goes on to its
            // end.
            ASSERT_TRUE(plat::setDlgItemText(d, 5, c.text));
            char buffer[16];
            // Filled with a letter so that a missing terminator cannot be hidden by zeros already
            // there. For the sizes: 12 leaves 11 bytes of text, so five two-byte characters fit in
            // 10 and a sixth would need 12. A three-byte character after ab needs 5 bytes and is
            // dropped whole when only 4 are left.
            std::memset(buffer, 'x', sizeof buffer);
            EXPECT_EQ(plat::getDlgItemText(d, 5, buffer, c.size), c.length) << c.text << " in " << c.size;
            EXPECT_STREQ(buffer, c.want) << c.text << " in " << c.size;
        }
        char untouched[4] = "abc";
        EXPECT_EQ(plat::getDlgItemText(d, 5, untouched, 0), 0);
        EXPECT_STREQ(untouched, "abc") << "a buffer of no bytes is not written";
        EXPECT_EQ(plat::getDlgItemText(d, 99, untouched, 4), 0);
        EXPECT_STREQ(untouched, "") << "an unknown item reads as empty";
        EXPECT_FALSE(plat::setDlgItemText(d, 99, "x"));
        EXPECT_FALSE(plat::setDlgItemText(d, plat::IdStatic, "x")) << "statics have no id to find them by";
    };
    answer({"typed"});
    EXPECT_EQ(run(itemDialog, itemProc), 7);
    EXPECT_EQ(probe.commands, 1);
}

TEST_F(Dialogs, HelpAndAboutWorkWhileTheLogoPlays) {
    // Both logo modes and, for comparison, the title: the two commands must act alike in all three
    // and leave the mode alone.
    for (ScreenMode mode : {ModeLogo, ModeLogoFade, ModeTitle}) {
        screen.screenMode = mode;
        onCommand(CommandHelp);
        onCommand(CommandAbout);
        EXPECT_EQ(screen.screenMode, mode);
    }
    std::string t = traced();
    const char* once = "0 help \"pelikor.hlp\" 1000\n0 dialog \"ABOUT\"\n0 dialog-end \"ABOUT\" 1\n";
    // Compared as a whole, so any further line, such as a sound or a mode change, would fail the
    // test.
    EXPECT_EQ(t, std::string(once) + once + once);
}

TEST(HelpText, IsEmbeddedAndNamesEveryCommandKey) {
    const plat::Resource* r = plat::findResource("PelikorHelp", plat::ResourceRaw);
    ASSERT_NE(r, nullptr);
    // Built with the resource's size, since raw data need not end in a zero.
    std::string text(reinterpret_cast<const char*>(r->data), r->size);
    for (const char* key :
         {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "Esc", "Enter", "P or Pause"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    // What a player can choose for themselves, and where it is kept.
    for (const char* part :
         {"PAUSE", "CONTROLS", "VOLUMES", "LANGUAGE", "pelikor.cfg", "Controls...", "Audio Volumes..."})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Well-formed UTF-8 throughout.
    for (size_t i = 0; i < text.size();) {
        uint8_t c = uint8_t(text[i]);
        // The lead byte gives the number of bytes to follow: 0xE3 has the top bits 1110, so two
        // follow. A byte of the form 10xxxxxx fits no pattern and gives -1, which stops the test
        // at a stray continuation byte.
        int follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        ASSERT_GE(follow, 0) << "at byte " << i;
        // The bound is tested ahead of the read, so a character cut off at the end of the text
        // fails here instead of being read past.
        for (int k = 1; k <= follow; ++k)
            ASSERT_TRUE(i + k < text.size() && (uint8_t(text[i + k]) & 0xC0) == 0x80) << "at byte " << i;
        i += size_t(follow) + 1;
    }
}

}  // namespace
