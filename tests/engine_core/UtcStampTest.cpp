/*
 * Checks one fixed instant against its compact and ISO texts, and that parsing the compact text
 * gives the instant back.
 */
#include "engine/core/UtcStamp.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(UtcStampTest, WritesUtcAndReadsTheCompactFormBack) {
    // 2026-12-25 10:15:07 UTC, whatever the machine's own zone.
    const std::time_t instant = 1798193707;
    EXPECT_EQ(UtcStamp::Compact(instant), "20261225T101507Z");
    EXPECT_EQ(UtcStamp::Iso(instant), "2026-12-25T10:15:07Z");
    EXPECT_EQ(UtcStamp::ParseCompact("20261225T101507Z"), instant);
    // Malformed text gives an empty optional, which callers can tell from any real time.
    EXPECT_EQ(UtcStamp::ParseCompact("yesterday"), std::nullopt);
}

} // namespace
} // namespace tc
