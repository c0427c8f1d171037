/*
 * Turns test records into log text with formatRecord and checks that RecordParser gives the same
 * values back. The round-trip tests go through readBack, which feeds one text to two fresh
 * parsers, by line and as a whole, so that both ways of reading are held to the same result. The
 * helper record fills in fields that agree with each other for a test of ten problems; a test that
 * changes the count has to bring the grade and letter into line itself. The date texts are also
 * checked alone, through timeText and parseTimeText.
 */
#include "records/record_format.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "quiz/grading.h"
#include "records/record_parser.h"
#include "records/time_text.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

// The time `seconds` after 2026-12-14 14:00:00 on a clock that never shifts.
LocalTime startPlus(double seconds) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 14;
    time.tm_hour = 14;
    // The seconds go in unreduced, and timegm carries them into the other fields in place: 73
    // becomes 14:01:13, and 1000000 becomes 03:46:40 on December 26. Fractions of a second are cut
    // off. timegm reads the fields as UTC, so the zone of the machine has no effect.
    time.tm_sec = static_cast<int>(seconds);
    timegm(&time);
    return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
            time.tm_hour,        time.tm_min,     time.tm_sec};
}

TestRecord record(std::string name, int right, double elapsed, std::string elapsedText) {
    TestRecord written;
    written.name = std::move(name);
    written.ended = startPlus(elapsed);
    written.started = startPlus(0);
    written.elapsed = elapsed;
    written.elapsedText = std::move(elapsedText);
    written.right = right;
    written.problemCount = 10;
    // Ten points for each right answer is a percentage just because problemCount is 10.
    written.grade = right * 10;
    // The letter fits 7, 0 and 10 right answers. For another result the caller must set it, since
    // the parser refuses a letter that does not match its grade.
    written.letter = right == 7 ? "C" : right == 0 ? "F" : "A+";
    // The division is between integers and an elapsed time below one second counts as one, so
    // there is no division by zero: 7 right in 73 seconds gives 7 * 70 / 73 = 6.
    written.score = right * written.grade / static_cast<int>(elapsed < 1 ? 1 : elapsed);
    return written;
}

// Hands a record's text to the parser a line at a time, and again whole.
struct ReadBack {
    // Stays empty when no line completed a record, so tests check it before they dereference it.
    std::optional<TestRecord> byLine;
    std::optional<TestRecord> whole;
};

ReadBack readBack(const std::string& text) {
    ReadBack read;
    RecordParser lineParser;
    std::size_t start = 0;
    // Each line is passed without its newline. Text after the last newline would not reach the
    // parser, so a record has to end with one to be read here.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        if (const TestRecord* parsed = lineParser.addLine(text.substr(start, end - start))) {
            read.byLine = *parsed;
        }
    }
    RecordParser wholeParser;
    std::size_t consumed = 0;
    if (const TestRecord* parsed = wholeParser.addWholeRecord(text, consumed)) {
        read.whole = *parsed;
        // A single record makes up the text, so the parser must report having used it to the last
        // byte.
        EXPECT_EQ(consumed, text.size());
    }
    return read;
}

TEST(RecordFormatTest, WritesTheTenLinesOfARecord) {
    // The text is compared byte for byte, spaces and final newline included, because the parser
    // expects these exact forms.
    EXPECT_EQ(formatRecord(record("Ada", 7, 73, "73")),
              "-------- mixdrill.exe freeware from www.quillmont.example---------\n"
              "Test results for Ada:\n"
              "Ending time:    Mon Dec 14 14:01:13 2026\n"
              "Starting time:  Mon Dec 14 14:00:00 2026\n"
              "Elapsed time:   73 seconds.\n"
              "10 problems, add/subtract mixed numbers\n"
              "Problems are mixed numbers, lowest terms\n"
              "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n"
              "Results: 7 right out of 10, grade 70% / C\n"
              "Time/performance rating: 6\n");
}

TEST(RecordFormatTest, WhatIsWrittenReadsBackTheSame) {
    // The names include an empty one and one with a colon, percent signs, quotes and bytes that
    // are not valid UTF-8: a name is data and must not act as a format or end early.
    const TestRecord cases[] = {
        record("Ada", 7, 73, "73"),
        record("", 7, 73, "73"),
        record("Zoë: 100% %s %n \xff\x01 \"q\"", 10, 25, "25"),
        record("Ben", 0, 12, "12"),
        record("Cy", 10, 1e6, "1e+06"),
        // Six significant digits are kept: 1234567 seconds would come back as
        // 1234570.
        record("Di", 10, 1234570, "1.23457e+06"),
    };
    TestRecord narrowed = record("Eve", 7, 73, "73");
    // With 25 problems, 20 right is 80%, a B. The score stays at the 6 worked out for 7 right, and
    // the record must still read back with it.
    narrowed.problemCount = 25;
    narrowed.right = 20;
    narrowed.grade = 80;
    narrowed.letter = "B";
    // The seed is the largest 32-bit value; the record after this one has a seed of zero and a
    // range of a single number.
    narrowed.settings = {5, 99, Operations::kSubtractOnly, true, 4294967295U};
    TestRecord added = record("Flo", 7, 73, "73");
    added.settings = {1, 1, Operations::kAddOnly, false, 0U};
    std::vector<TestRecord> all(std::begin(cases), std::end(cases));
    all.push_back(narrowed);
    all.push_back(added);
    for (const TestRecord& written : all) {
        const ReadBack read = readBack(formatRecord(written));
        ASSERT_TRUE(read.byLine.has_value()) << written.name;
        ASSERT_TRUE(read.whole.has_value()) << written.name;
        EXPECT_EQ(*read.byLine, written) << written.name;
        EXPECT_EQ(*read.whole, written) << written.name;
    }
}

// The drill takes the elapsed seconds and both shown times from one clock
// reading each; the shown times are local, so a change of daylight saving
// within a test puts them up to an hour away from the seconds. Every such
// record still reads back.
TEST(RecordFormatTest, TheDrillsRecordsReadBackAcrossClockChanges) {
    constexpr std::time_t kSpringForward = 1774746000;    // 2026-03-29 01:00 UTC
    constexpr std::time_t kFallBack = 1792890000;         // 2026-10-25 01:00 UTC
    constexpr std::time_t kHalfHourForward = 1791041400;  // 2026-10-03 15:30 UTC
    // The lengths lie on and beside half an hour and an hour, the sizes of the shifts in the two
    // zones; 90000 seconds is 25 hours.
    const std::time_t durations[] = {0, 73, 1799, 1800, 3599, 3600, 3601, 7200, 90000};
    for (const char* zone :
         {"CET-1CEST,M3.5.0,M10.5.0/3", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"}) {
        const testing::ZoneGuard guard(zone);
        for (const std::time_t change : {kSpringForward, kFallBack, kHalfHourForward}) {
            // Starts run from two hours before the change to five minutes after it, so tests end
            // before it, span it or begin after it.
            for (std::time_t start = change - 7200; start <= change + 300; start += 150) {
                for (const std::time_t seconds : durations) {
                    const std::string text =
                        formatRecord(gradeTest("Ada", 7, start, start + seconds));
                    const ReadBack read = readBack(text);
                    EXPECT_TRUE(read.byLine.has_value()) << zone << "\n" << text;
                    EXPECT_TRUE(read.whole.has_value()) << zone << "\n" << text;
                }
            }
        }
    }
}

// A test of one problem is "1 problem"; records written before said
// "1 problems", and both read back. Any other count stays plural.
TEST(RecordFormatTest, OneProblemIsSingularAndBothFormsReadBack) {
    TestRecord one = record("Gus", 1, 5, "5");
    one.problemCount = 1;
    // One right out of one is 100%, and 1 * 100 / 5 gives 20; record had worked out 10% and a
    // score of 2.
    one.grade = 100;
    one.letter = "A+";
    one.score = 20;
    const std::string text = formatRecord(one);
    const std::string singular = "\n1 problem, add/subtract mixed numbers\n";
    // This must stop the test on failure, since the replace below would throw if the line were not
    // found.
    ASSERT_NE(text.find(singular), std::string::npos) << text;
    std::string older = text;
    older.replace(older.find(singular), singular.size(),
                  "\n1 problems, add/subtract mixed numbers\n");
    for (const std::string& written : {text, older}) {
        const ReadBack read = readBack(written);
        ASSERT_TRUE(read.byLine.has_value()) << written;
        EXPECT_EQ(*read.byLine, one);
        EXPECT_EQ(*read.whole, one);
    }
    const std::string ten = formatRecord(record("Ada", 7, 73, "73"));
    std::string tenSingular = ten;
    // The singular is accepted for a count of one and for no other.
    tenSingular.replace(tenSingular.find("10 problems"), 11, "10 problem");
    EXPECT_FALSE(readBack(tenSingular).byLine.has_value());
}

TEST(RecordFormatTest, TimeTextsReadBackWithTheirWeekday) {
    const LocalTime times[] = {
        {2026, 12, 14, 14, 0, 0}, {2024, 2, 29, 23, 59, 59}, {2000, 3, 1, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0},    {1899, 12, 31, 12, 0, 0},  {2100, 1, 1, 6, 7, 8},
    };
    // LocalTime is compared without a weekday, so the names are listed here, in the order of the
    // times. The dates include a leap day, the day after one in 2000, and years before 1970.
    const char* weekdays[] = {"Mon", "Thu", "Wed", "Thu", "Sun", "Fri"};
    for (std::size_t i = 0; i < std::size(times); ++i) {
        const std::string text = timeText(times[i]);
        EXPECT_EQ(text.substr(0, 3), weekdays[i]) << text;
        // A text such as "Mon Dec 14 14:01:13 2026" is 24 characters long; what timeText puts
        // after it is left out.
        EXPECT_EQ(parseTimeText(std::string_view(text).substr(0, 24)), times[i]) << text;
    }
}

}  // namespace
}  // namespace mixdrill
