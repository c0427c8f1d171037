#include "records/time_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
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

TEST(TimeTextTest, ReadsIsoDatesAndTimes) {
    struct Case {
        std::string text;
        bool dateOnly;
        std::optional<std::string> read;  // as isoText() shows it
    };
    const Case cases[] = {
        {"2026-12-07", true, "2026-12-07T00:00:00"},
        {"2028-02-29", true, "2028-02-29T00:00:00"},
        {"2026-02-29", true, std::nullopt},  // not a leap year
        {"2100-02-29", true, std::nullopt},
        {"2026-13-01", true, std::nullopt},
        {"2026-12-00", true, std::nullopt},
        {"2026-12-7", true, std::nullopt},
        {"2026-12-07 ", true, std::nullopt},
        {"+026-12-07", true, std::nullopt},
        {"2026-12-14T19:30:05+05:30", false, "2026-12-14T19:30:05"},
        {"2026-12-14T19:30:05", false, "2026-12-14T19:30:05"},
        {"2026-12-14T24:00:00+00:00", false, std::nullopt},
        {"2026-12-14 19:30:05", false, std::nullopt},
        {"2026-12-14T19:30", false, std::nullopt},
    };
    for (const auto& [text, dateOnly, read] : cases) {
        const auto time = dateOnly ? parseIsoDate(text) : parseIsoLocalTime(text);
        EXPECT_EQ(time ? std::optional(time->isoText()) : std::nullopt, read) << text;
    }
}

}  // namespace
}  // namespace mixdrill
