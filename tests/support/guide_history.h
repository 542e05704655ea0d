// Every guide that a run gives, kept around any platform for the tests that read them: each with
// the number of the first poll answered under it (0 for the first poll). A guide given between the
// same two polls as the next one has the same number.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/platform.h"
#include "screen/screen_guide.h"

class GuideHistory final : public PlatformFilter {
public:
    explicit GuideHistory(Platform& inner) : PlatformFilter(inner) {}

    KeyText takeKey() override;
    void showGuide(const ScreenGuide& guide) override;

    struct Given {
        std::int64_t firstPoll;
        ScreenGuide guide;
    };
    [[nodiscard]] const std::vector<Given>& guides() const { return guides_; }
    // The guide given last; empty before the first.
    [[nodiscard]] const ScreenGuide& latest() const;

private:
    std::int64_t polls_ = 0;
    std::vector<Given> guides_;
};
