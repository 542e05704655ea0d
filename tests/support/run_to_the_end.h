// Runs that go until the program ends, for tests and benchmarks that look at what a run left: the
// program ends by itself after its closing title, or the platform breaks it off (BreakRequested),
// as a key script does at its end.
#pragma once

#include <functional>

#include "program/run_program.h"
#include "screen/platform.h"

// Calls run until it returns or the platform breaks it off; true when it returned.
bool untilBreak(const std::function<void()>& run);

// The program on platform, until it ends; true when it ended by itself.
bool runToTheEnd(Platform& platform, const StateWatcher& watchState = {});
