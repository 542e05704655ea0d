// The browser's entry point: the whole run on the page's canvas, then a word to the page that it
// has ended.
#include <exception>
#include <iostream>

#include "program/run_program.h"
#include "screen/web/web_platform.h"

int main() {
    WebPlatform platform;
    try {
        runProgram(platform);
    } catch (const BreakRequested&) {
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
    }
    announceProgramEnded();
    return 0;
}
