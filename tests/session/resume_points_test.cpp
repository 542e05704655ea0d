/*
 * Offers resume points at chosen answer counts to a ResumePoints and compares the counts it still
 * holds with those expected. Two helpers turn lists of counts into a filled object and back, so
 * each case is plain numbers. The tests cover which points survive an offer, lookup and cutting
 * back, and thinning over a long run.
 */
#include "session/resume_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::size_t> answersBefore(const ResumePoints& points) {
    std::vector<std::size_t> at;
    for (const ResumePoints::Point& point : points.kept()) at.push_back(point.answersBefore);
    return at;
}

ResumePoints offeredAt(const std::vector<std::size_t>& places) {
    ResumePoints points;
    // The callback does nothing, as these tests look only at where points lie and never resume
    // from one.
    for (const std::size_t at : places) points.offer(at, [](Platform&) {});
    return points;
}

constexpr std::size_t apart = ResumePoints::minAnswersApart;

}  // namespace

TEST(ResumePoints, TheLatestStaysAndTheOthersLieFarEnoughApart) {
    struct Case {
        const char* name;
        // Spacing is judged between the previous latest and the point before it: at apart + 9,
        // apart + 5 stays because it lies at least apart after 0, however near the new one is.
        std::vector<std::size_t> offered, kept;
    } const cases[] = {
        {"far apart", {0, apart, 3 * apart}, {0, apart, 3 * apart}},
        {"the latest replaces one too close before it", {0, 10, 20, 30}, {0, 30}},
        {"one far enough stays", {0, 10, apart + 5, apart + 9}, {0, apart + 5, apart + 9}},
        {"met again in a replay: let go", {0, apart, 2 * apart, apart, 0}, {0, apart, 2 * apart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answersBefore(offeredAt(c.offered)), c.kept);
    }
}

TEST(ResumePoints, TheLatestBeforeAPlaceAndNoneKeptPastWhereTheAnswersEnd) {
    ResumePoints points = offeredAt({100, 100 + apart, 100 + 2 * apart});
    struct Case {
        std::size_t answers;
        // Strictly before: a point at 100 is no answer for 100 but is for 101.
        std::optional<std::size_t> latest;
    } const cases[] = {{100, std::nullopt}, {101, 100}, {100 + apart, 100}, {100 + apart + 1, 100 + apart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        const ResumePoints::Point* point = points.latestBefore(c.answers);
        EXPECT_EQ(point ? std::optional(point->answersBefore) : std::nullopt, c.latest);
    }
    // The bound is inclusive, so the point at exactly 100 + apart stays and only the one at 100 +
    // 2 * apart goes.
    points.keepUpTo(100 + apart);
    EXPECT_EQ(answersBefore(points), (std::vector<std::size_t>{100, 100 + apart}));
}

// A test every few answers for a long session: a bounded number kept, the first and the latest
// among them, closer together the nearer they lie to the latest.
TEST(ResumePoints, AsManyAsALongSessionOffersAreThinnedToABound) {
    std::vector<std::size_t> offered;
    // 100000 offers, the last at 1999980.
    for (std::size_t at = 0; at < 2000000; at += 20) offered.push_back(at);
    const std::vector<std::size_t> kept = answersBefore(offeredAt(offered));
    // Stops the test on a mismatch, since the checks below index into kept.
    ASSERT_EQ(kept.size(), ResumePoints::maxKept);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), offered.back());
    EXPECT_LE(kept.back() - kept[kept.size() - 2], 2 * apart);
    const std::size_t half = kept.size() / 2;
    // Compares a gap in the middle with an early one: the older gap must be the wider.
    EXPECT_LT(kept[half + 1] - kept[half], kept[2] - kept[1]);
}
