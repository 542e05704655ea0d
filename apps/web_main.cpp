// The browser's entry point: the whole run on the page's canvas, started from the keys of a #keys=
// link if the page has one and kept for "Copy link", then a word to the page that it has ended.
#include <exception>
#include <iostream>

#include "platform/web/web_platform.h"
#include "platform/web/web_session.h"
#include "program/run_program.h"

int main() {
    WebPlatform platform;
    WebSession session(platform);
    try {
        runProgram(session.platform());
    } catch (const BreakRequested&) {
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
    }
    announceProgramEnded();
    return 0;
}
