#include "platform/web/run_on_page.h"

#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, tellPageProgramEnded, (int canStepBack), { Module["programEnded"](Boolean(canStepBack)); });
EM_JS(void, tellPageProgramFailed, (const char* message, int canStepBack), {
    Module["programFailed"](UTF8ToString(message), Boolean(canStepBack));
});
EM_JS(void, putStackBack, (std::uintptr_t at), { stackRestore(at); });
// clang-format on

namespace {

std::string describe(const std::exception& error) {
    return dynamic_cast<const std::bad_alloc*>(&error) != nullptr ? "out of memory" : error.what();
}

// Emscripten's C++ exceptions pass through JavaScript wrappers, each of which puts the stack
// pointer back where it stood as it was entered when it catches one. After a sleep, ASYNCIFY
// enters every wrapper on the way down again as it rewinds, with the stack pointer where the sleep
// left it; so an exception that unwinds the program after a sleep leaves all the program's frames
// on the stack (its screen's pages among them, 140 KB) until the function that caught it returns.
// Each step back is such an exception, and a few dozen of them overran the stack. This loop stays
// in one frame while the program is started again, so it puts the pointer back itself.
void runUntilEnd(HistoryPlatform& history, const ResumableProgram& program) {
    const std::uintptr_t stack = emscripten_stack_get_current();
    for (;;) {
        bool ended = false;
        std::optional<std::string> failure;
        try {
            ended = history.runUntilRestart(program);
        } catch (const std::exception& error) {
            failure = describe(error);
        }
        putStackBack(stack);
        if (failure) {
            std::cerr << "wave-simulator: " << *failure << "\n";
            tellPageProgramFailed(failure->c_str(), 1);
        } else if (ended) {
            tellPageProgramEnded(1);
        } else {
            continue;
        }
        try {
            history.awaitStepAfterEnd();
        } catch (const std::exception& error) {
            // Not even a step back can be had (the memory is spent): starting again is left.
            putStackBack(stack);
            tellPageProgramFailed(describe(error).c_str(), 0);
            return;
        }
    }
}

}  // namespace

void runOnPage(WebSession& session, const ResumableProgram& program) {
    try {
        runUntilEnd(session.history(), program);
    } catch (const BreakRequested&) {
        tellPageProgramEnded(0);
    }
}
