// The browser's whole run: the program through the session's history until it ends, then the
// page's end notice, whose Undo takes the program back into its last screen; over again until
// Ctrl+Break. A program that stops on an error (memory that cannot be had) is told of on the page
// in the same way, and Undo takes it back to before the step that failed.
//
// The page provides Module.programEnded(canStepBack) and Module.programFailed(message,
// canStepBack), canStepBack false where only starting again is left (after Ctrl+Break, or where
// not even a step back could be had).
#pragma once

#include <functional>

#include "platform/web/web_session.h"

void runOnPage(WebSession& session, const ResumableProgram& program);
