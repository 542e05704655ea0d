// The browser's entry point: the whole run on the page's canvas, started from the keys of a link
// if the page has one and kept for "Copy link", which offers the keys that reopen the program
// where it stands when they are shorter than the session; the page's end notice offers to step
// back, which takes the program back into its last screen.
#include "platform/web/run_on_page.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_session.h"
#include "program/reopening_keys.h"

int main() {
    WebPlatform platform;
    ReopenableProgram program;
    WebSession session(platform, [&program] { return program.keysReopening(); });
    runOnPage(session, [&program](Platform& history, const RunFromHere* rest) { program.run(history, rest); });
    return 0;
}
