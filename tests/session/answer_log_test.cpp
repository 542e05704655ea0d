#include "session/answer_log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

Answer clockAt(double seconds) {
    return {Answer::clock, seconds};
}
Answer keyOf(std::int32_t code) {
    return {code};
}
const Answer emptyPoll{};

AnswerLog logOf(const std::vector<Answer>& answers) {
    AnswerLog log;
    for (const Answer& answer : answers) log.push(answer);
    return log;
}

std::vector<Answer> readBack(const AnswerLog& log) {
    std::vector<Answer> answers;
    for (AnswerLog::Reader reader(log); !reader.atEnd(); reader.advance()) answers.push_back(reader.peek());
    return answers;
}

// Clock readings compared to the bit: -0 is not 0, and a NaN's payload counts.
void expectSameAnswers(const std::vector<Answer>& actual, const std::vector<Answer>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].key, expected[i].key);
        if (expected[i].key == Answer::clock) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual[i].seconds),
                      std::bit_cast<std::uint64_t>(expected[i].seconds));
        }
    }
}

// Every kind of answer, the clock across midnight, back in time and after long gaps, readings no
// backend's clock gives, and runs of empty polls of several lengths.
std::vector<Answer> mixedSession() {
    std::vector<Answer> answers = {clockAt(43200),
                                   clockAt(43200.01),
                                   clockAt(43200.01),
                                   keyOf('x'),
                                   emptyPoll,
                                   clockAt(86399.99),
                                   clockAt(0),
                                   clockAt(0.01),
                                   keyOf(256 + 240),
                                   emptyPoll,
                                   emptyPoll,
                                   emptyPoll,
                                   clockAt(86399.99),
                                   clockAt(12.34),
                                   clockAt(0.1 + 0.2),
                                   clockAt(-0.0),
                                   clockAt(86400),
                                   clockAt(1e300),
                                   clockAt(-5.25),
                                   clockAt(std::numeric_limits<double>::denorm_min()),
                                   clockAt(std::numeric_limits<double>::infinity()),
                                   clockAt(std::bit_cast<double>(std::uint64_t{0x7ff8'0000'dead'beef})),
                                   clockAt(5),
                                   keyOf(0),
                                   keyOf(255),
                                   keyOf(511)};
    double accumulated = 100;
    for (int i = 0; i < 40; ++i) {
        answers.push_back(clockAt(accumulated += 0.01));
        answers.push_back(i % 3 == 0 ? keyOf(27) : emptyPoll);
    }
    for (int i = 0; i < 200; ++i) answers.push_back(emptyPoll);
    answers.push_back(clockAt(50000));
    for (int i = 0; i < 33; ++i) answers.push_back(emptyPoll);
    return answers;
}

std::size_t keysIn(const std::vector<Answer>& answers, std::size_t before) {
    std::size_t keys = 0;
    for (std::size_t i = 0; i < before; ++i) keys += answers[i].key >= 0 ? 1 : 0;
    return keys;
}

}  // namespace

TEST(AnswerLog, ReadsBackEveryAnswerAsItWasPushed) {
    const std::vector<Answer> answers = mixedSession();
    const AnswerLog log = logOf(answers);
    EXPECT_EQ(log.size(), answers.size());
    EXPECT_EQ(log.keys(), keysIn(answers, answers.size()));
    expectSameAnswers(readBack(log), answers);
}

// A step back cuts the history anywhere, inside a run of empty polls too; what follows is pushed
// onto what is left, and stands exactly as if the cut answers had never come.
TEST(AnswerLog, CutAtAnyAnswerStandsAsIfTheRestHadNeverCome) {
    const std::vector<Answer> answers = mixedSession();
    const std::vector<Answer> after = {clockAt(43200.02), emptyPoll, keyOf('y'), clockAt(0.5 + 0.25 / 3)};
    for (std::size_t size = 0; size <= answers.size(); ++size) {
        SCOPED_TRACE(size);
        AnswerLog log = logOf(answers);
        log.truncate(size);
        EXPECT_EQ(log.keys(), keysIn(answers, size));
        for (const Answer& answer : after) log.push(answer);
        std::vector<Answer> expected(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(size));
        expected.insert(expected.end(), after.begin(), after.end());
        expectSameAnswers(readBack(log), expected);
    }
}

// Stepping back keeps what it took off to step forward to again.
TEST(AnswerLog, WhatIsSplitOffAppendsBackToTheWhole) {
    const std::vector<Answer> answers = mixedSession();
    for (std::size_t from = 0; from <= answers.size(); ++from) {
        SCOPED_TRACE(from);
        AnswerLog log = logOf(answers);
        const AnswerLog later = log.splitOff(from);
        expectSameAnswers(readBack(later), {answers.begin() + static_cast<std::ptrdiff_t>(from), answers.end()});
        EXPECT_EQ(log.size(), from);
        log.append(later);
        expectSameAnswers(readBack(log), answers);
    }
}

// A screen left alone polls and finds nothing, for hours: a count, not an answer a poll.
TEST(AnswerLog, EmptyPollsInARowAreOneCount) {
    AnswerLog log;
    log.push(keyOf('3'));
    const std::size_t polls = 3'000'000;  // 14 hours of a 60 Hz display
    for (std::size_t i = 0; i < polls; ++i) log.push(emptyPoll);
    log.push(keyOf(256 + 75));
    EXPECT_EQ(log.size(), polls + 2);
    EXPECT_LE(log.storedBytes(), 16u);
    AnswerLog::Reader reader(log);
    reader.advance();
    for (std::size_t i = 0; i < polls; ++i) {
        ASSERT_EQ(reader.peek().key, Answer::none);
        reader.advance();
    }
    EXPECT_EQ(reader.peek().key, 256 + 75);
}

// A window's clock reads whole hundredths of the day, and a poll comes every display frame: each
// reading is a small step from the one before it.
TEST(AnswerLog, ClockReadingsAFrameApartTakeAByte) {
    AnswerLog log;
    const std::int64_t start = 8'639'000;  // ten seconds before midnight
    const int frames = 6000;
    for (int frame = 0; frame < frames; ++frame) log.push(clockAt(double((start + frame * 5 / 3) % 8'640'000) / 100.0));
    EXPECT_LE(log.storedBytes(), 2u * frames);  // a byte each, and room to grow
}
