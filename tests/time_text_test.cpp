#include "records/time_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "zone_guard.h"

namespace mixdrill {
namespace {

TEST(TimeTextTest, ShowsLocalTimeUnderTheZoneSetting) {
    struct Case {
        const char* zone;
        std::time_t time;
        const char* text;
    };
    const Case cases[] = {
        {"UTC", 1797256800, "Mon Dec 14 14:00:00 2026\n"},
        {"Asia/Kolkata", 1797256800, "Mon Dec 14 19:30:00 2026\n"},
        // Half past six in the evening UTC is already the next day in Kolkata.
        {"UTC", 1797273000, "Mon Dec 14 18:30:00 2026\n"},
        {"Asia/Kolkata", 1797273000, "Tue Dec 15 00:00:00 2026\n"},
        // Single-digit fields are padded with zeros, not blanks.
        {"UTC", 1772672645, "Thu Mar 05 01:04:05 2026\n"},
        {"UTC", 0, "Thu Jan 01 00:00:00 1970\n"},
    };
    for (const auto& [zone, time, text] : cases) {
        testing::ZoneGuard guard(zone);
        const std::string shown = timeText(localTimeAt(time));
        EXPECT_EQ(shown, text) << zone << " " << time;
        EXPECT_EQ(shown.size(), 25U);
    }
}

}  // namespace
}  // namespace mixdrill
