// The browser's entry point: the whole run on the page's canvas, started from the keys of a #keys=
// link if the page has one and kept for "Copy link", then a word to the page that it has ended. The
// page's end notice offers to step back, which takes the program back into its last screen.
#include <exception>
#include <iostream>

#include "platform/web/web_platform.h"
#include "platform/web/web_session.h"
#include "program/run_program.h"

int main() {
    WebPlatform platform;
    WebSession session(platform);
    try {
        for (;;) {
            session.history().run([](Platform& program) { runProgram(program); });
            announceProgramEnded(true);
            session.history().awaitStepAfterEnd();
        }
    } catch (const BreakRequested&) {
        announceProgramEnded(false);
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        announceProgramEnded(false);
    }
    return 0;
}
