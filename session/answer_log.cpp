/*
 * Packs answers into a byte vector as numbers in groups of seven bits, lowest group first. Pushing
 * adds an entry or rewrites the trailing count of empty polls. Truncating and splitting find their
 * place by walking back from the end and undoing the running totals, and a Reader carries the same
 * totals forward, because a clock step means nothing without the reading before it.
 */
#include "session/answer_log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "common/clock.h"

namespace {

constexpr std::uint8_t more = 0x80;  // on every byte of a number but its last
constexpr std::uint8_t payload = 0x7f;
constexpr unsigned kindBits = 2;
// A count this long starts another, so that a count always fits beside its kind.
constexpr std::uint64_t longestRun = std::uint64_t{1} << 40;

// A reading that is whole hundredths of the day, as the log keeps clock steps; none for any other.
std::optional<std::int64_t> wholeHundredths(double seconds) {
    // Written as a negation so that NaN, for which both comparisons are false, is turned away too.
    if (!(seconds >= 0 && seconds < secondsPerDay)) return std::nullopt;
    // Rounds, since the product may fall just short: 0.29 * 100 gives 28.999999999999996, which
    // must become 29 and read back as 0.29.
    const auto hundredths = static_cast<std::int64_t>(std::nearbyint(seconds * 100));
    const double readBack = double(hundredths) / 100.0;
    const bool exact = std::memcmp(&readBack, &seconds, sizeof seconds) == 0;  // to the bit: -0 is not 0
    return exact ? std::optional(hundredths) : std::nullopt;
}

// The remainder of a negative number is negative or zero, hence the added day: from 8639990 to 5
// the difference is -8639985, which becomes a step of 15.
std::int64_t dayHundredths(std::int64_t hundredths) {
    return (hundredths % hundredthsPerDay + hundredthsPerDay) % hundredthsPerDay;
}

}  // namespace

AnswerLog::Entry AnswerLog::entryAt(std::size_t byte) const {
    std::uint64_t number = 0;
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t part = bytes_[byte + length++];
        number |= std::uint64_t(part & payload) << shift;
        if ((part & more) == 0) break;
    }
    return {static_cast<Kind>(number & ((1u << kindBits) - 1)), number >> kindBits, length};
}

// `byte` must be above 0 and lie just past an entry, so that the byte before it ends that entry.
std::size_t AnswerLog::entryStartBefore(std::size_t byte) const {
    std::size_t start = byte - 1;
    while (start > 0 && (bytes_[start - 1] & more) != 0) --start;
    return start;
}

// Starts from the totals at the end and takes back each answer passed; an `at` not below the size
// gives the end itself.
AnswerLog::Place AnswerLog::placeOf(std::size_t at) const {
    Place place{bytes_.size(), 0, oddClocks_.size(), keys_, hundredths_};
    for (std::size_t answers = size_; answers > at;) {
        place.byte = entryStartBefore(place.byte);
        const Entry entry = entryAt(place.byte);
        if (entry.kind == Kind::emptyPolls) {
            // A run may straddle `at`: with 5 polls of which 3 lie after it, the place stays at
            // the run's first byte with 2 read.
            const std::uint64_t after = std::min<std::uint64_t>(entry.value, answers - at);
            place.emptyPollsRead = entry.value - after;
            answers -= after;
            continue;
        }
        --answers;
        if (entry.kind == Kind::key) --place.keys;
        if (entry.kind == Kind::oddClock) --place.oddClocks;
        if (entry.kind == Kind::clockStep)
            place.hundredths = dayHundredths(place.hundredths - std::int64_t(entry.value));
    }
    return place;
}

void AnswerLog::write(Kind kind, std::uint64_t value) {
    // Key code 65 is of kind 0, so the number is 260, stored as 0x84 0x02.
    std::uint64_t number = value << kindBits | static_cast<std::uint64_t>(kind);
    for (; number >= more; number >>= 7) bytes_.push_back(static_cast<std::uint8_t>((number & payload) | more));
    bytes_.push_back(static_cast<std::uint8_t>(number));
}

void AnswerLog::push(const Answer& answer) {
    if (answer.key == Answer::clock) {
        pushClock(answer.seconds);
    } else if (answer.key == Answer::none) {
        pushEmptyPoll();
    } else {
        write(Kind::key, static_cast<std::uint64_t>(answer.key));
        ++keys_;
    }
    ++size_;
}

void AnswerLog::pushClock(double seconds) {
    if (const auto hundredths = wholeHundredths(seconds)) {
        write(Kind::clockStep, static_cast<std::uint64_t>(dayHundredths(*hundredths - hundredths_)));
        hundredths_ = *hundredths;
    } else {
        // The last whole reading stays as it is, so the next clock step counts from that one, not
        // from this.
        write(Kind::oddClock, 0);
        oddClocks_.push_back(seconds);
    }
}

void AnswerLog::pushEmptyPoll() {
    if (!bytes_.empty()) {
        const std::size_t last = entryStartBefore(bytes_.size());
        const Entry entry = entryAt(last);
        if (entry.kind == Kind::emptyPolls && entry.value < longestRun) {
            // Written anew instead of raised in place, because the entry may grow: a count of 31
            // takes one byte, 32 takes two.
            bytes_.resize(last);
            write(Kind::emptyPolls, entry.value + 1);
            return;
        }
    }
    write(Kind::emptyPolls, 1);
}

void AnswerLog::truncate(std::size_t size) {
    if (size >= size_) return;
    // Must come before anything is cut, as it walks the entries and totals still in place.
    const Place place = placeOf(size);
    bytes_.resize(place.byte);
    oddClocks_.resize(place.oddClocks);
    keys_ = place.keys;
    hundredths_ = place.hundredths;
    size_ = size;
    // The cut removed the run's whole entry, so the polls of it that stay are written back as a
    // shorter count.
    if (place.emptyPollsRead > 0) write(Kind::emptyPolls, place.emptyPollsRead);
}

AnswerLog AnswerLog::splitOff(std::size_t from) {
    AnswerLog later;
    if (from >= size_) return later;
    // Pushed one by one, not copied as bytes: the new log counts its first clock step from 0. The
    // reader needs this log whole, so the cut comes after.
    for (Reader reader = readFrom(from); !reader.atEnd(); reader.advance()) later.push(reader.peek());
    truncate(from);
    return later;
}

// `later` must be another log: one appended to itself would grow with every answer read and never
// end.
void AnswerLog::append(const AnswerLog& later) {
    for (Reader reader(later); !reader.atEnd(); reader.advance()) push(reader.peek());
}

AnswerLog::Reader AnswerLog::readFrom(std::size_t from) const {
    return Reader(*this, from, placeOf(from));
}

std::size_t AnswerLog::storedBytes() const {
    return bytes_.capacity() + oddClocks_.capacity() * sizeof(double);
}

Answer AnswerLog::Reader::peek() const {
    const Entry entry = log_.entryAt(place_.byte);
    if (entry.kind == Kind::key) return {static_cast<std::int32_t>(entry.value)};
    if (entry.kind == Kind::emptyPolls) return {};
    if (entry.kind == Kind::oddClock) return {Answer::clock, log_.oddClocks_[place_.oddClocks]};
    const std::int64_t hundredths = dayHundredths(place_.hundredths + std::int64_t(entry.value));
    return {Answer::clock, double(hundredths) / 100.0};
}

void AnswerLog::Reader::advance() {
    const Entry entry = log_.entryAt(place_.byte);
    ++at_;
    // Stays on the entry until its count is used up: a run of 3 is left at the third call.
    if (entry.kind == Kind::emptyPolls && ++place_.emptyPollsRead < entry.value) return;
    place_.emptyPollsRead = 0;
    place_.byte += entry.bytes;
    if (entry.kind == Kind::key) ++place_.keys;
    if (entry.kind == Kind::oddClock) ++place_.oddClocks;
    if (entry.kind == Kind::clockStep) place_.hundredths = dayHundredths(place_.hundredths + std::int64_t(entry.value));
}
