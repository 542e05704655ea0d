// The answers a session's program was given, in order (what session/history_platform.h replays):
// each poll's key or its absence, and each clock reading. A session mostly polls and reads a clock
// that moves by hundredths, so the log keeps each answer as one LEB128 number whose two low bits
// say its kind:
//   key           the key's code (keyCodeForText): two bytes, one below code 32
//   clock step    a reading in whole hundredths of the day, as every backend's clock reads, as the
//                 hundredths since the reading before it, across midnight: one byte up to 0.31 s
//   empty polls   polls in a row that found no key, as their count: a screen left alone stays a
//                 few bytes however long it waits
//   odd clock     any other reading: a byte, and the reading whole beside the bytes
// Each number's last byte alone has its top bit clear, so the log is walked back from its end as
// easily as it is read forward: cutting it after its last few answers, as every empty poll that
// changed nothing is, costs no more than those answers.
//
// Every answer reads back as it was pushed, a clock reading to the bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One answer, as the history pushes it and reads it back.
struct Answer {
    static constexpr std::int32_t clock = -2, none = -1;
    std::int32_t key = none;  // clock: a clock reading; none: a poll that found no key; else the key's code
    double seconds = 0;       // of a clock reading
};

class AnswerLog {
public:
    class Reader;

    // A key's code must not be negative.
    void push(const Answer& answer);
    // Keeps the first `size` answers; more than there are keeps them all.
    void truncate(std::size_t size);
    // The answers from `from` on, taken out of this log.
    [[nodiscard]] AnswerLog splitOff(std::size_t from);
    void append(const AnswerLog& later);
    // Reads the answers from `from` on; costs the answers after it.
    [[nodiscard]] Reader readFrom(std::size_t from) const;

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] std::size_t keys() const { return keys_; }  // answers that are keys
    [[nodiscard]] std::size_t storedBytes() const;            // what the log holds on the heap

private:
    enum class Kind : std::uint8_t { key, clockStep, emptyPolls, oddClock };
    struct Entry {
        Kind kind;
        std::uint64_t value;
        std::size_t bytes;  // its length
    };
    // Where an answer lies, and what the answers before it leave behind.
    struct Place {
        std::size_t byte = 0;              // of its entry
        std::uint64_t emptyPollsRead = 0;  // of that entry's count, before it
        std::size_t oddClocks = 0, keys = 0;
        std::int64_t hundredths = 0;  // the last clock step's reading
    };

    [[nodiscard]] Entry entryAt(std::size_t byte) const;
    [[nodiscard]] std::size_t entryStartBefore(std::size_t byte) const;
    // Walks back from the end, so costs only the answers from `at` on.
    [[nodiscard]] Place placeOf(std::size_t at) const;
    void write(Kind kind, std::uint64_t value);
    void pushClock(double seconds);
    void pushEmptyPoll();

    std::vector<std::uint8_t> bytes_;
    std::vector<double> oddClocks_;
    std::size_t size_ = 0, keys_ = 0;
    std::int64_t hundredths_ = 0;  // the last clock step's reading, 0 before the first
};

// Reads a log from its first answer on; the log must not change while it reads.
class AnswerLog::Reader {
public:
    explicit Reader(const AnswerLog& log) : log_(log) {}
    [[nodiscard]] bool atEnd() const { return at_ == log_.size_; }
    [[nodiscard]] std::size_t at() const { return at_; }  // how many answers lie behind
    [[nodiscard]] Answer peek() const;                    // the next answer; not at the end
    void advance();

private:
    friend class AnswerLog;
    Reader(const AnswerLog& log, std::size_t at, const Place& place) : log_(log), at_(at), place_(place) {}

    const AnswerLog& log_;
    std::size_t at_ = 0;
    Place place_;
};
