/*
 * Walks one note through both ways it can end, its time and a dismissal, using times counted from
 * one captured instant so that no real waiting is needed. Calls that find no note return false,
 * before the first show and after the last dismissal.
 */
#include "platform/window/window_note.h"

#include <gtest/gtest.h>

namespace {

using Clock = WindowNote::Clock;

TEST(WindowNote, LastsUntilItsTimeOrTheNextKey) {
    WindowNote note;
    const Clock::time_point now = Clock::now();
    EXPECT_TRUE(note.text().empty());
    EXPECT_FALSE(note.dismiss());
    note.show({{"Saved wave-simulator-2026-12-23-134501.png"}, {}}, now + std::chrono::seconds(3));
    EXPECT_EQ(note.text().lines.size(), 1U);
    EXPECT_FALSE(note.expire(now + std::chrono::seconds(2)));
    // The end is inclusive: at exactly three seconds the note goes and expire returns true, while
    // at two seconds it stayed.
    EXPECT_TRUE(note.expire(now + std::chrono::seconds(3)));
    EXPECT_FALSE(note.endsAt().has_value());
    EXPECT_TRUE(note.text().empty());
    note.show({{}, {{"Alt+K", "window keys", {}}}}, now + std::chrono::seconds(15));
    EXPECT_TRUE(note.dismiss());
    EXPECT_TRUE(note.text().empty());
    EXPECT_FALSE(note.expire(now + std::chrono::seconds(20)));
}

}  // namespace
