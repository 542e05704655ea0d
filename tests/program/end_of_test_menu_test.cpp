/*
 * Runs the end-of-test menu on a scripted headless screen and checks the returned choice, the
 * display mode and the picture left behind. Each screen starts in Mode256, so finding Mode16Paged
 * shows that the menu switched modes itself.
 */
#include <gtest/gtest.h>

#include "program/end_of_test_menu.h"
#include "tests/support/headless_screen.h"

TEST(EndOfTestMenu, KeysChooseAndEveryOtherKeyIsIgnored) {
    struct Case {
        const char* script;
        MenuChoice choice;
    };
    const Case cases[] = {
        {"n", MenuChoice::newTest},     {"N", MenuChoice::newTest},
        {"3", MenuChoice::surfaceView}, {"<pound>", MenuChoice::surfaceView},
        {"d", MenuChoice::surfaceView}, {"D", MenuChoice::surfaceView},
        {"q", MenuChoice::quit},        {"Q", MenuChoice::quit},
        {"<esc>", MenuChoice::quit},    {"x <enter> <up> <char 78> <idle> <f3> 4 m n", MenuChoice::newTest},
    };
    // The last script puts ignored keys before its n, so a wrongly accepted key would return early
    // with another choice or none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessScreen s{DisplayMode::Mode256, c.script};
        EXPECT_EQ(runEndOfTestMenu(s.screen), c.choice);
        EXPECT_EQ(s.screen.mode(), DisplayMode::Mode16Paged);
    }
}

TEST(EndOfTestMenu, ThePromptWrapsAfterOrAndStaysUnchangedWhileWaiting) {
    HeadlessScreen expected;
    expected.screen.printLine("New interference test 'N' or quit 'Q' or");
    expected.screen.printLine(" 3D '3'");
    HeadlessScreen s{DisplayMode::Mode256, "x <up> q"};
    (void)runEndOfTestMenu(s.screen);
    // The ignored x and <up> must add nothing to the two printed lines.
    EXPECT_EQ(s.screen.visiblePicture().pixels, expected.screen.drawingPage());
    EXPECT_EQ(s.screen.textRow(), 3);
}
