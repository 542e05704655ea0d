/*
 * Draws the prompt and turns a key into the choice that decides how the run goes on. Drawing is
 * separate from waiting, so a resumed run can put the prompt back without reading a key. The loop
 * ends only with a choice or an exception.
 */
#include "program/end_of_test_menu.h"

#include "program/menu_guide.h"

void showEndOfTestMenu(Screen& screen) {
    screen.showGuide(menuGuide());
    screen.selectMode(DisplayMode::Mode16Paged);
    screen.printLine("New interference test 'N' or quit 'Q' or 3D '3'");
    screen.showPage();
}

MenuChoice runEndOfTestMenu(Screen& screen) {
    showEndOfTestMenu(screen);
    for (;;) {
        const KeyText answerKey = waitForKey(screen);
        if (answerKey == "n" || answerKey == "N") return MenuChoice::newTest;
        if (answerKey == "3" || answerKey == keys::pound || answerKey == "d" || answerKey == "D") {
            return MenuChoice::surfaceView;
        }
        if (answerKey == "Q" || answerKey == "q" || answerKey == keys::esc) return MenuChoice::quit;
    }
}
