// The browser's entry point: the whole run on the page's canvas, started from the keys of a #keys=
// link if the page has one and kept for "Copy link"; the page's end notice offers to step back,
// which takes the program back into its last screen.
#include "platform/web/run_on_page.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_session.h"
#include "program/run_program.h"

int main() {
    WebPlatform platform;
    WebSession session(platform);
    runOnPage(session, [](Platform& program) { runProgram(program); });
    return 0;
}
