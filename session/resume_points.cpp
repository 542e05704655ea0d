#include "session/resume_points.h"

#include <algorithm>

void ResumePoints::offer(std::size_t answersBefore, const RunFromHere& rest) {
    if (!points_.empty() && answersBefore <= points_.back().answersBefore) return;
    // The latest point stays only as long as it is far enough from the one before it.
    const std::size_t count = points_.size();
    if (count >= 2 && points_[count - 1].answersBefore - points_[count - 2].answersBefore < minAnswersApart) {
        points_.pop_back();
    }
    points_.push_back({answersBefore, rest});
    if (points_.size() > maxKept) thinOut();
}

void ResumePoints::thinOut() {
    // The point whose going leaves the smallest gap for how far that gap lies from the latest; the
    // first and the latest stay.
    const std::size_t latest = points_.back().answersBefore;
    std::size_t chosen = 1;
    double smallest = 2;
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        const double gap = double(points_[i + 1].answersBefore - points_[i - 1].answersBefore);
        const double gapFromLatest = gap / double(latest - points_[i - 1].answersBefore);
        if (gapFromLatest < smallest) {
            smallest = gapFromLatest;
            chosen = i;
        }
    }
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(chosen));
}

const ResumePoints::Point* ResumePoints::latestBefore(std::size_t answers) const {
    const auto after = std::lower_bound(points_.begin(), points_.end(), answers,
                                        [](const Point& point, std::size_t at) { return point.answersBefore < at; });
    return after == points_.begin() ? nullptr : &*(after - 1);
}

void ResumePoints::keepUpTo(std::size_t answers) {
    const auto past = std::upper_bound(points_.begin(), points_.end(), answers,
                                       [](std::size_t at, const Point& point) { return at < point.answersBefore; });
    points_.erase(past, points_.end());
}
