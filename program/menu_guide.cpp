/*
 * Builds the guide afresh; runEndOfTestMenu accepts each key it lists.
 */
#include "program/menu_guide.h"

ScreenGuide menuGuide() {
    return {"menu",
            {{"n", "new test", "n"}, {"3", "3D view", "3"}, {"q", "quit", "q"}},
            "Esc quits too",
            {},
            ScreenKind::menu};
}
