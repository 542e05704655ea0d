/*
 * Plays a key script headless and keeps a copy of the picture presented last, for tests to
 * compare.
 */
#include "tests/support/recording_platform.h"

RecordingPlatform::RecordingPlatform(std::string_view script, std::string shotsDirectory)
    : HeadlessPlatform(parseKeyScript(script, !shotsDirectory.empty()), std::move(shotsDirectory)) {}

void RecordingPlatform::present(const Picture& visible) {
    HeadlessPlatform::present(visible);
    shown.take(visible);
}
