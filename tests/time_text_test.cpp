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

// The reader keeps the day of the last text read whole: whatever comes
// before, each text reads as parseTimeText reads it alone.
TEST(TimeTextTest, ReadsOneTextAfterAnotherAsEachReadsAlone) {
    // Before any day is known, a text of the bytes the reader starts with.
    const std::string zeros = std::string(11, '\0') + "14:01:13" + std::string(5, '\0');
    const std::string texts[] = {
        zeros,
        "Mon Dec 14 14:00:00 2026",
        "Mon Dec 14 14:01:13 2026",  // the same day
        "Mon Dec 14 24:01:13 2026",  // the same day, no such hour
        "Mon Dec 14 14:60:13 2026",
        "Mon Dec 14 14:01:61 2026",
        "Mon Dec 14 23:59:60 2026",  // a leap second
        "Mon Dec 14 14:01/13 2026",
        "Mon Dec 14 1a:01:13 2026",
        "Mon Dec 14 14:01:1\xff 2026",
        "Mon Dec 14 -1:01:13 2026",
        "Mon Dec 14 14:01:13 2026 ",
        "Mon Dec 14 14:01:13 2027",  // another year
        "Tue Dec 14 14:01:13 2027",  // another weekday's name
        "Mon Feb 29 09:00:00 2026",  // no such day
        "Mon Feb 29 09:00:01 2026",
        "Tue Feb 29 09:00:00 2028",
        "Tue Feb 29 09:00:00   28",
        "Tue Feb 29 09:00:00 0028",
        "Sat Jan 01 00:00:00    0",  // no year 0
        "Sat Jan 01 00:00:01    0",
        "Mon Dec 14 14:01:13 2026",
        zeros,
    };
    TimeTextReader reader;
    for (const std::string& text : texts) {
        EXPECT_EQ(reader.read(text), parseTimeText(text)) << text;
    }
    EXPECT_EQ(reader.read("Mon Dec 14 14:01:13 2026"), (LocalTime{2026, 12, 14, 14, 1, 13}));
    EXPECT_EQ(reader.read("Mon Dec 14 23:59:60 2026"), (LocalTime{2026, 12, 14, 23, 59, 60}));
}

}  // namespace
}  // namespace mixdrill
