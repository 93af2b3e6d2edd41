// The action table: binding a key to a slot, the swap and the refusals the
// player is told of, the defaults, and the names shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "shared/controls.h"
#include "shared/language.h"
#include "shared/options.h"
#include "support/reset.h"

using namespace pelikor;

namespace {

// Checks key binding through the shared options table: bindKey changes options.actionKeys and
// returns whether it bound along with the message for the player, restoreDefaultControls puts the
// table back, and actionHeld answers from key states fed to the headless platform. The fixture
// resets every layer before and after each test, so a test starts from the default keys and its
// rebindings don't reach the next one. English is chosen after the reset because the expected
// messages are English.
struct Controls : ::testing::Test {
    void SetUp() override {
        testing_support::resetEveryLayer();
        options.language = LanguageEnglish;  // the notes' Japanese: UiTexts
    }
    void TearDown() override { testing_support::resetEveryLayer(); }
};

TEST_F(Controls, ABindingIsSwappedOrRefusedAndSaysWhich) {
    const struct {
        GameAction action;
        int slot, key;
        bool bound;
        const char* message;
    } cases[] = {
        {ActionFire, 0, 'F', true, "F is now Fire."},
        {ActionFire, 1, 'Z', true, "Z is now Fire. It was Flash bomb, which takes Space."},
        {ActionFire, 0, plat::keyF(2), false, "F2 is the game's own key: choose another."},
        {ActionLeft, 0, plat::KeyReturn, false, "Enter is the game's own key: choose another."},
        {ActionLeft, 0, 'P', false, "P is the game's own key: choose another."},
        {ActionLeft, 0, plat::padKey(plat::PadA), false, "Press a key of the keyboard here."},
        {ActionLeft, PadSlot, 'Q', false, "Press a pad button here."},
        {ActionSideBomb, PadSlot, plat::padKey(plat::PadA), true,
         "Pad A is now Side bomb. It was Fire, which takes Pad B."},
        {ActionBack, 1, plat::keyNumpad(2), true, "Num 2 stays Move back."},
    };
    // The rows run in order on one table, so their order matters: Z goes to Fire's second slot,
    // and the Space that slot held goes to Flash bomb in exchange.
    for (const auto& c : cases) {
        BindResult r = bindKey(c.action, c.slot, c.key);
        EXPECT_EQ(r.bound, c.bound) << c.message;
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(options.actionKeys[ActionFire][0], 'F');
    EXPECT_EQ(options.actionKeys[ActionFire][1], 'Z');
    EXPECT_EQ(options.actionKeys[ActionFlashBomb][0], plat::KeySpace);
    EXPECT_EQ(options.actionKeys[ActionFire][PadSlot], plat::padKey(plat::PadB));
    // Every key is held by one slot at most.
    for (int a = 0; a < ActionCount; ++a)
        for (int s = 0; s < BindingSlots; ++s)
            for (int b = 0; b < ActionCount; ++b)
                for (int t = 0; t < BindingSlots; ++t)
                    if (a != b || s != t) {
                        // An empty slot holds 0, so two empty slots would fail here; the defaults
                        // and the rows above must leave at most one.
                        EXPECT_NE(options.actionKeys[a][s], options.actionKeys[b][t]) << a << s << b << t;
                    }

    restoreDefaultControls();
    EXPECT_EQ(options.actionKeys, defaultActionKeys);
}

TEST_F(Controls, AnActionIsHeldByAnyOfItsKeys) {
    plat::headless::configure({});
    // The default keys of Move forward, one per slot. The braced list needs a single element type,
    // hence the cast to int.
    for (int key : {int(plat::KeyUp), plat::keyNumpad(8), plat::padKey(plat::PadUp)}) {
        EXPECT_FALSE(actionHeld(ActionForward));
        plat::headless::keyState(key, true);
        EXPECT_TRUE(actionHeld(ActionForward)) << keyDisplayName(key);
        EXPECT_FALSE(actionHeld(ActionBack));
        // Without the release, the next key's check that nothing is held yet would fail.
        plat::headless::keyState(key, false);
    }
}

}  // namespace
