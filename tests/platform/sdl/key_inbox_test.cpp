/*
 * Plays hand-made SDL events into a KeyInbox and checks what comes back at once and what waits for
 * the program. An event given to take may return an action for the window to carry out, or leave
 * keys in a queue, where pop gives them out in order among history commands and the pointer's
 * keys. A keypad press is held back until the next event or endOfBatch settles it.
 */
#include "platform/sdl/key_inbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen/key_vocabulary.h"

namespace {

SDL_Event keyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the buffer, so the text ends in
    // a null byte at any length.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event keyUp() {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    return event;
}

std::vector<KeyText> drained(KeyInbox& inbox) {
    std::vector<KeyText> keys;
    while (!inbox.empty()) keys.push_back(inbox.pop().key);
    return keys;
}

TEST(KeyInbox, KeysInTheOrderTyped) {
    KeyInbox inbox;
    for (const SDL_Event& event : {text("x"), keyUp(), keyDown(SDL_SCANCODE_ESCAPE), text("\xC2\xA3"),
                                   keyDown(SDL_SCANCODE_F12), keyDown(SDL_SCANCODE_LEFT)}) {
        EXPECT_FALSE(inbox.take(event).has_value());
    }
    EXPECT_EQ(drained(inbox),
              (std::vector<KeyText>{"x", keys::esc, keys::pound, extendedKey(keys::f12Scan), keys::left}));
}

// The 8 is followed by its text, so only the text is kept. The 4 meets a key release and the 2 the
// end of the batch, so both stand as arrows.
TEST(KeyInbox, AKeypadKeyGivesWayToItsText) {
    KeyInbox inbox;
    (void)inbox.take(keyDown(SDL_SCANCODE_KP_8));
    (void)inbox.take(text("8"));
    (void)inbox.take(keyDown(SDL_SCANCODE_KP_4));
    (void)inbox.take(keyUp());
    (void)inbox.take(keyDown(SDL_SCANCODE_KP_2));
    inbox.endOfBatch();
    EXPECT_EQ(drained(inbox), (std::vector<KeyText>{"8", keys::left, keys::down}));
}

// In ruler mode, where the ruler measures, its keys come as the window's and the program gets the
// rest in turn; Alt+M typed turns the mode at once for the keys behind it.
TEST(KeyInbox, RulerModeTakesTheRulersKeysFromTheProgram) {
    KeyInbox inbox;
    inbox.rulerMeasures(true);
    // Each event goes through take, so one that the ruler leaves alone is queued for the program
    // by the same call and shows in the drained list.
    const auto ruler = [&](const SDL_Event& event) {
        const std::optional<KeyDownAction> action = inbox.take(event);
        return action && action->kind == KeyDownAction::Kind::rulerKey ? std::optional(action->ruler) : std::nullopt;
    };
    EXPECT_FALSE(ruler(keyDown(SDL_SCANCODE_LEFT)));
    EXPECT_EQ(inbox.take(keyDown(SDL_SCANCODE_M, KMOD_LALT))->kind, KeyDownAction::Kind::toggleRuler);
    (void)inbox.take(text("m"));
    EXPECT_EQ(ruler(keyDown(SDL_SCANCODE_RIGHT)), (RulerStep{1, 0}));
    EXPECT_EQ(ruler(keyDown(SDL_SCANCODE_UP, KMOD_LSHIFT)), (RulerStep{0, -rulerLongStep}));
    EXPECT_EQ(ruler(keyDown(SDL_SCANCODE_KP_2)), (RulerStep{0, 1}));
    EXPECT_EQ(ruler(keyDown(SDL_SCANCODE_BACKSPACE)), (RulerStep{0, 0, true}));
    EXPECT_EQ(ruler(keyDown(SDL_SCANCODE_DELETE)), (RulerStep{0, 0, true}));
    // Ctrl+Backspace stays the history's, Num Lock's keypad digits and the letters the program's.
    EXPECT_FALSE(ruler(keyDown(SDL_SCANCODE_BACKSPACE, KMOD_LCTRL)));
    EXPECT_FALSE(ruler(keyDown(SDL_SCANCODE_KP_8, KMOD_NUM)));
    (void)inbox.take(text("8"));
    (void)inbox.take(text("x"));
    inbox.rulerMeasures(false);
    EXPECT_FALSE(ruler(keyDown(SDL_SCANCODE_DOWN)));
    inbox.rulerMeasures(true);
    // The mode outlasts the time in which the ruler did not measure, so this toggle turns it off
    // and Left goes to the program. Had the mode been lost, the toggle would have turned it on and
    // the ruler would have taken Left.
    inbox.toggleRuler();
    EXPECT_FALSE(ruler(keyDown(SDL_SCANCODE_LEFT)));
    EXPECT_EQ(drained(inbox), (std::vector<KeyText>{keys::left, "", "8", "x", keys::down, keys::left}));
}

// Ctrl+Z, a click on the guide's undo and the keys around them come out in turn, the commands never
// as keys; a held Ctrl+Z's repeats are marked as such.
TEST(KeyInbox, HistoryCommandsWaitInTurnWithTheKeys) {
    KeyInbox inbox;
    SDL_Event held = keyDown(SDL_SCANCODE_Z, KMOD_LCTRL);
    held.key.keysym.sym = SDLK_z;
    (void)inbox.take(text("a"));
    (void)inbox.take(held);
    held.key.repeat = 1;
    (void)inbox.take(held);
    inbox.push(HistoryCommand::editAgain);
    inbox.push(keys::left);
    const std::vector<SessionInput> expected{{"a", {}, std::nullopt},
                                             {{}, {}, HistoryCommand::undo},
                                             {{}, {}, HistoryCommand::undo},
                                             {{}, {}, HistoryCommand::editAgain},
                                             {keys::left, {}, std::nullopt}};
    const std::vector<bool> repeats{false, false, true, false, false};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(inbox.empty());
        EXPECT_EQ(inbox.pop(), expected[i]);
        // poppedRepeat tells of the input popped last, so it is read after pop. Only the third
        // input, the held Ctrl+Z, is marked.
        EXPECT_EQ(inbox.poppedRepeat(), repeats[i]);
    }
    EXPECT_TRUE(inbox.empty());
}

TEST(KeyInbox, WindowKeysAreTheWindows) {
    KeyInbox inbox;
    const auto action = inbox.take(keyDown(SDL_SCANCODE_F5, KMOD_LCTRL));
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->kind, KeyDownAction::Kind::saveScreenshot);
    EXPECT_TRUE(inbox.empty());
}

TEST(KeyInbox, KeysBeyondTheLimitAreCountedNotLostSilently) {
    KeyInbox inbox;
    const SDL_Event b = text("b");
    // Three of these find the queue full, and each letter of xyz counts as a key of its own: 3 + 3
    // gives the 6 that takeDropped reports once and then clears. Popping one key makes room for q.
    for (std::size_t i = 0; i < KeyInbox::maxWaiting + 3; ++i) (void)inbox.take(b);
    (void)inbox.take(text("xyz"));
    EXPECT_EQ(inbox.takeDropped(), 6u);
    EXPECT_EQ(inbox.takeDropped(), 0u);
    EXPECT_EQ(inbox.pop().key, "b");
    (void)inbox.take(text("q"));
    EXPECT_EQ(inbox.takeDropped(), 0u);
}

}  // namespace

TEST(KeyInbox, CountsWhatWaitsButThePointersKeysAndPutsItsKeysAtItsMark) {
    KeyInbox inbox;
    inbox.pushFromPointer(keys::right, false);
    EXPECT_EQ(inbox.waitingNotFromPointer(), 0U) << "the pointer knows what its own keys do";
    (void)inbox.take(keyDown(SDL_SCANCODE_LEFT));
    inbox.push(HistoryCommand::undo);
    inbox.pushPointerMark();
    EXPECT_TRUE(inbox.lastIsPointerMark());
    EXPECT_EQ(inbox.waitingNotFromPointer(), 3U) << "a typed key, a step back and the mark";
    (void)inbox.take(text("x"));
    EXPECT_FALSE(inbox.lastIsPointerMark());
    EXPECT_EQ(inbox.pop().key, keys::right);
    EXPECT_EQ(inbox.pop().key, keys::left);
    EXPECT_EQ(inbox.pop().command, HistoryCommand::undo);
    ASSERT_TRUE(inbox.nextIsPointerMark());
    // The mark's place is filled by z and two ups, while x stays behind them. A group's flag goes
    // to each key in it, so both ups pop as repeats, and only x still counts as not the pointer's.
    inbox.replacePointerMark({{{"z"}, false}, {{keys::up, keys::up}, true}});
    EXPECT_EQ(inbox.waitingNotFromPointer(), 1U);
    std::vector<std::pair<KeyText, bool>> popped;
    while (inbox.nextIsFromPointer()) {
        // The pop has a statement of its own because poppedRepeat must run after it, and the order
        // in which a call's arguments are evaluated is not fixed.
        const KeyText key = inbox.pop().key;
        popped.emplace_back(key, inbox.poppedRepeat());
    }
    EXPECT_EQ(popped, (std::vector<std::pair<KeyText, bool>>{{"z", false}, {keys::up, true}, {keys::up, true}}));
    EXPECT_EQ(drained(inbox), std::vector<KeyText>{"x"});
    EXPECT_EQ(inbox.waitingNotFromPointer(), 0U);
}
