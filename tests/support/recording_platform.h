// The headless backend, remembering the last picture it was given to show.
#pragma once

#include "platform/headless/headless_platform.h"
#include "screen/stored_picture.h"

class RecordingPlatform : public HeadlessPlatform {
public:
    explicit RecordingPlatform(std::string_view script, std::string shotsDirectory = "");

    void present(const Picture& visible) override;

    StoredPicture shown;
};
