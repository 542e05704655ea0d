/*
 * Turns the platform's BreakRequested exception into a false result; any other exception passes on
 * to the caller.
 */
#include "tests/support/run_to_the_end.h"

bool untilBreak(const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const BreakRequested&) {
        return false;
    }
}

bool runToTheEnd(Platform& platform, const StateWatcher& watchState) {
    return untilBreak([&] { runProgram(platform, watchState); });
}
