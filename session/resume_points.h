// The places that the history can start the program again from (screen/platform.h's resume
// points), each with how many answers lie before it, so that a step back feeds the program only
// the answers after the latest one before where it steps to.
//
// Kept few, whatever the session: a point is a copy of the program's state, some 600 bytes, and a
// script of `x <esc> x x n` starts a test every five keys. The latest is always kept, as steps back
// mostly land near the end; the others lie at least minAnswersApart apart, so that they never cost
// more than a byte or two an answer, and at most maxKept are kept, thinned where they lie closest
// together for how far back they lie, so that they spread out further the further back they go.
#pragma once

#include <cstddef>
#include <vector>

#include "screen/platform.h"

class ResumePoints {
public:
    // 512 answers are a few dozen short tests, replayed in a millisecond or two.
    static constexpr std::size_t minAnswersApart = 512;
    static constexpr std::size_t maxKept = 64;

    struct Point {
        std::size_t answersBefore;
        RunFromHere rest;
    };

    // A point at or before the latest one kept is one met again by a replay, and is let go.
    void offer(std::size_t answersBefore, const RunFromHere& rest);
    // The latest point with fewer than `answers` answers before it, if there is one.
    [[nodiscard]] const Point* latestBefore(std::size_t answers) const;
    // The history now holds only the first `answers` answers: the points past them go.
    void keepUpTo(std::size_t answers);

    [[nodiscard]] const std::vector<Point>& kept() const { return points_; }

private:
    void thinOut();

    std::vector<Point> points_;  // by answersBefore, rising
};
