/*
 * Feeds lines to RecordParser and checks which records come out, how many broken stretches are
 * counted and at which line the first one starts. The cases are made from one good record,
 * kRecord, by replacing, joining or gluing its lines; parse runs them through a new parser and
 * gathers the outcome. A record has to hold together as a whole, so a case that changes one line
 * often has to change others to stay valid, or to be wrong in just the way it means to test.
 */
#include "records/record_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mixdrill {
namespace {

// The lines agree with each other: the times are 73 seconds apart, 7 of 10 is 70% and a C, and 7 *
// 70 / 73 is 6. Changing one value here can turn cases that rely on the others into failures. The
// colon inside the name shows that the name runs to the last colon of its line, not the first.
const std::vector<std::string> kRecord = {
    "-------- mixdrill.exe freeware from www.quillmont.example---------",
    "Test results for Ada: the 2nd:",
    "Ending time:    Mon Dec 14 14:01:13 2026",
    "Starting time:  Mon Dec 14 14:00:00 2026",
    "Elapsed time:   73 seconds.",
    "10 problems, add/subtract mixed numbers",
    "Problems are mixed numbers, lowest terms",
    "Operands = 1-10 / 1-10, reduced and displayed as mixed #s",
    "Results: 7 right out of 10, grade 70% / C",
    "Time/performance rating: 6",
};

struct Parsed {
    std::vector<std::string> names;
    std::int64_t broken;
    // Counted from 1 over the lines given to the parser, and 0 when nothing was broken.
    std::int64_t firstBroken;
};

Parsed parse(const std::vector<std::string>& lines) {
    RecordParser parser;
    Parsed parsed{};
    for (const auto& line : lines) {
        // addLine gives a record with the line that completes it and null otherwise. The name is
        // copied out before the next line goes in.
        if (const TestRecord* record = parser.addLine(line)) {
            parsed.names.push_back(record->name);
        }
    }
    // Tells the parser that no more lines follow, so that a record still waiting for its remaining
    // lines is counted as broken. The counts are read after this, or the case cut short by the end
    // could be missed.
    parser.finish();
    parsed.broken = parser.brokenCount();
    parsed.firstBroken = parser.firstBrokenLine();
    return parsed;
}

// A line to put in place of a record's line `place` (0 to 9).
struct PlacedLine {
    std::size_t place;
    std::string line;
};

// kRecord with line `place` (0 to 9) replaced.
std::vector<std::string> withLine(std::size_t place, const std::string& line) {
    auto lines = kRecord;
    // at() throws for a place past the last line, so a mistyped case fails and does not write
    // outside the record.
    lines.at(place) = line;
    return lines;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

TEST(RecordParserTest, ReadsEveryFieldOfAWholeRecord) {
    RecordParser parser;
    const TestRecord* record = nullptr;
    for (const auto& line : kRecord) {
        // Checks the result of the line before, so a record handed out before the tenth line fails
        // here. The result of the tenth is checked after the loop.
        EXPECT_EQ(record, nullptr);
        record = parser.addLine(line);
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Ada: the 2nd");
    EXPECT_EQ(record->ended, (LocalTime{2026, 12, 14, 14, 1, 13}));
    EXPECT_EQ(record->started, (LocalTime{2026, 12, 14, 14, 0, 0}));
    // The seconds are kept both as they were written and as a number.
    EXPECT_EQ(record->elapsedText, "73");
    EXPECT_EQ(record->elapsed, 73.0);
    EXPECT_EQ(record->right, 7);
    EXPECT_EQ(record->problemCount, 10);
    EXPECT_EQ(record->grade, 70);
    EXPECT_EQ(record->letter, "C");
    EXPECT_EQ(record->score, 6);
}

// kRecord whose separator follows `fragment` on the same line: the next
// record as appended by a drill that could not see the log end mid-line.
std::vector<std::string> gluedTo(const std::string& fragment) {
    auto lines = kRecord;
    lines[0] = fragment + lines[0];
    return lines;
}

TEST(RecordParserTest, SkipsAndCountsBrokenRecords) {
    // Eight lines stop before the results; the three lines below are the whole ones left when a
    // drill was cut off while writing the fourth.
    const std::vector<std::string> cutShort(kRecord.begin(), kRecord.begin() + 8);
    const std::vector<std::string> cutMidLine(kRecord.begin(), kRecord.begin() + 3);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Parsed expected;
    };
    const Case cases[] = {
        {"two whole records", joined({kRecord, kRecord}), {{"Ada: the 2nd", "Ada: the 2nd"}, 0, 0}},
        {"cut short by the next record", joined({cutShort, kRecord}), {{"Ada: the 2nd"}, 1, 1}},
        {"cut short by the end", joined({kRecord, cutShort}), {{"Ada: the 2nd"}, 1, 11}},
        {"lines before the first record",
         joined({{"junk", "more junk"}, kRecord}),
         {{"Ada: the 2nd"}, 1, 1}},
        {"a blank line between records",
         joined({kRecord, {""}, kRecord}),
         {{"Ada: the 2nd", "Ada: the 2nd"}, 1, 11}},
        {"an eleventh line",
         joined({kRecord, {"Time/performance rating: 6"}}),
         {{"Ada: the 2nd"}, 1, 11}},
        {"an empty log", {}, {{}, 0, 0}},
        {"a separator alone", {kRecord[0]}, {{}, 1, 1}},
        {"a record glued to a fragment of a record",
         joined({kRecord, cutMidLine, gluedTo("Elapsed ti")}),
         {{"Ada: the 2nd", "Ada: the 2nd"}, 1, 11}},
        {"a record glued to a stray fragment",
         joined({kRecord, gluedTo("Test res")}),
         {{"Ada: the 2nd", "Ada: the 2nd"}, 1, 11}},
        {"a record glued to a fragment of its separator",
         joined({kRecord, gluedTo(kRecord[0].substr(0, 12))}),
         {{"Ada: the 2nd", "Ada: the 2nd"}, 1, 11}},
        {"dashes at the end of a stray line",
         joined({{"junk ---------"}, kRecord}),
         {{"Ada: the 2nd"}, 1, 1}},
    };
    for (const auto& [what, lines, expected] : cases) {
        const Parsed parsed = parse(lines);
        EXPECT_EQ(parsed.names, expected.names) << what;
        EXPECT_EQ(parsed.broken, expected.broken) << what;
        EXPECT_EQ(parsed.firstBroken, expected.firstBroken) << what;
    }
}

TEST(RecordParserTest, RefusesLinesThatDoNotReadAsTheirPlaceDemands) {
    // Each case spoils one line and leaves the other nine as they are, so some lines that are well
    // formed fail because they disagree with the rest: 12 problems against results out of 10, or
    // 80% where 7 of 10 gives 70. Others miss by a single step: one dash too few in the separator,
    // one space too few before the date, hour 24, or a seed of 4294967296, one more than 32 bits
    // hold.
    const PlacedLine cases[] = {
        {0, "-------- mixdrill.exe freeware from www.quillmont.example--------"},
        {1, "Test results for Ada"},
        {1, "Test results Ada:"},
        {2, "Ending time:    Mon Dec 14 14:01:13"},
        {2, "Ending time:    Mon Dez 14 14:01:13 2026"},
        {2, "Ending time:    Mon Dec 14 24:01:13 2026"},
        {2, "Ending time:    Mon Dec  4 14:01:13 2026"},
        {2, "Ending time:   Mon Dec 14 14:01:13 2026"},
        {3, "Starting time:  Xyz Dec 14 14:00:00 2026"},
        {4, "Elapsed time:   73 seconds"},
        {4, "Elapsed time:   seventy seconds."},
        {4, "Elapsed time:   inf seconds."},
        {4, "Elapsed time:   73.0.0 seconds."},
        {5, "0 problems, add/subtract mixed numbers"},
        {5, "12 problems, add/subtract mixed numbers"},
        {6, "Problems are mixed numbers"},
        {7, "Operands = 1-10 / 1-10"},
        {7, "Operands = 1-10 / 1-12, reduced and displayed as mixed #s"},
        {7, "Operands = 0-10 / 0-10, reduced and displayed as mixed #s"},
        {7, "Operands = 5-4 / 5-4, reduced and displayed as mixed #s"},
        {5, "10 problems, multiply mixed numbers"},
        {6, "Problems are mixed numbers, lowest terms, seed 4294967296"},
        {6, "Problems are mixed numbers, lowest terms, seed "},
        {6, "Problems are mixed numbers, lowest terms, seed 12 more"},
        {8, "Results: 11 right out of 10, grade 110% / A+"},
        {8, "Results: 7 right out of 10, grade 80% / B"},
        {8, "Results: 7 right out of 10, grade 70% / A"},
        {8, "Results: -1 right out of 10, grade 0% / F"},
        {8, "Results: 7 right out of 10, grade 70% / C "},
        {8, "Results: 99999999999 right out of 10, grade 70% / C"},
        {9, "Time/performance rating: 6 points"},
        {9, "Time/performance rating: "},
    };
    for (const auto& [place, line] : cases) {
        const Parsed parsed = parse(withLine(place, line));
        EXPECT_TRUE(parsed.names.empty()) << line;
        // One bad line costs one record, and the lines after it are not counted again. That holds
        // for a spoiled separator too, where the ten lines form one stray stretch.
        EXPECT_EQ(parsed.broken, 1) << line;
    }
}

// kRecord with the lines changed as `changes` say.
std::vector<std::string> changed(const std::vector<PlacedLine>& changes) {
    auto lines = kRecord;
    for (const auto& [place, line] : changes) {
        lines.at(place) = line;
    }
    return lines;
}

TEST(RecordParserTest, AcceptsWhatTheDrillCanWrite) {
    // Years below 1000 are padded with spaces to four places. Second 60 is a leap second, and from
    // 23:59:60 to 00:01:13 is again 73 seconds. The score may be anything from 0 to 490, which is
    // 7 * 70 for a test of one second or less, and it need not match the elapsed time. From the
    // start to December 28, 20:56:07 is 1234567 seconds, written as 1.23457e+06, so three seconds
    // are lost to rounding.
    const std::vector<PlacedLine> cases[] = {
        {{0, "-------- mixdrill.exe freeware from another.example---------"}},
        {{1, "Test results for :"}},
        {{1, "Test results for 100% %s \x01 \xff:"}},
        {{2, "Ending time:    Sat Jan 01 00:00:00  999"},
         {3, "Starting time:  Fri Dec 31 23:58:47  998"}},
        {{2, "Ending time:    Tue Feb 29 14:01:13 2028"},
         {3, "Starting time:  Tue Feb 29 14:00:00 2028"}},
        {{2, "Ending time:    Sat Jan 01 00:01:13 2028"},
         {3, "Starting time:  Fri Dec 31 23:59:60 2027"}},
        {{9, "Time/performance rating: 0"}},
        {{9, "Time/performance rating: 490"}},
        {{4, "Elapsed time:   0 seconds."}},
        {{2, "Ending time:    Mon Dec 28 20:56:07 2026"},
         {4, "Elapsed time:   1.23457e+06 seconds."}},
        {{8, "Results: 10 right out of 10, grade 100% / A+"}},
        {{5, "10 problems, add mixed numbers"}},
        {{5, "10 problems, subtract mixed numbers"}},
        {{6, "Problems are mixed numbers, lowest terms, no negative results"}},
        {{6, "Problems are mixed numbers, lowest terms, seed 0"}},
        {{6, "Problems are mixed numbers, lowest terms, no negative results, seed 4294967295"}},
        {{7, "Operands = 2-99 / 2-99, reduced and displayed as mixed #s"}},
    };
    for (const auto& changes : cases) {
        const Parsed parsed = parse(changed(changes));
        // The last changed line names the case in a failure message, so a case needs at least one
        // change.
        EXPECT_EQ(parsed.names.size(), 1U) << changes.back().line;
        EXPECT_EQ(parsed.broken, 0) << changes.back().line;
    }
}

// The elapsed seconds come from the clock that gave the shown times, which
// are wall-clock times: they may differ by a daylight-saving shift, an
// hour, and by the rounding of %g, but by no more.
TEST(RecordParserTest, TakesAnElapsedTimeOnlyWhenItsShownTimesCouldGiveIt) {
    struct Case {
        const char* what;
        std::vector<PlacedLine> changes;  // to kRecord: 14:00:00 to 14:01:13, 73 seconds
        bool read;
    };
    // The shown times are 73 seconds apart, so 3673 is the most that an hour's shift allows and
    // 3674 is refused. The shift works both ways: from 02:59:00 back to 02:00:13 is 3527 seconds
    // less than nothing, exactly an hour short of 73. In the last case the times are 1000004600
    // seconds apart; six digits round that to 1e+09, and the 4600 lost are more than an hour, so
    // the allowance has to grow with the rounding.
    const Case cases[] = {
        {"no clock gives it", {{4, "Elapsed time:   100000000000000000000000 seconds."}}, false},
        {"the same, in the general form", {{4, "Elapsed time:   1e+22 seconds."}}, false},
        {"an hour more than shown", {{4, "Elapsed time:   3673 seconds."}}, true},
        {"more than an hour more", {{4, "Elapsed time:   3674 seconds."}}, false},
        {"a whole number past the common form", {{4, "Elapsed time:   999999999 seconds."}}, false},
        {"a day more, in the general form", {{4, "Elapsed time:   86473.5 seconds."}}, false},
        {"shown ending an hour and more before the start",
         {{2, "Ending time:    Mon Dec 14 12:59:59 2026"}, {4, "Elapsed time:   0 seconds."}},
         false},
        {"clocks put back an hour in the test (daylight saving ends)",
         {{2, "Ending time:    Sun Oct 25 02:00:13 2026"},
          {3, "Starting time:  Sun Oct 25 02:59:00 2026"}},
         true},
        {"clocks put forward an hour in the test (daylight saving starts)",
         {{2, "Ending time:    Sun Mar 29 03:00:43 2026"},
          {3, "Starting time:  Sun Mar 29 01:59:30 2026"}},
         true},
        {"past midnight",
         {{2, "Ending time:    Tue Dec 15 00:00:43 2026"},
          {3, "Starting time:  Mon Dec 14 23:59:30 2026"}},
         true},
        {"past the end of a year",
         {{2, "Ending time:    Fri Jan 01 00:00:43 2027"},
          {3, "Starting time:  Thu Dec 31 23:59:30 2026"}},
         true},
        {"past the end of February in a leap year",
         {{2, "Ending time:    Wed Mar 01 00:00:43 2028"},
          {3, "Starting time:  Tue Feb 29 23:59:30 2028"}},
         true},
        {"a day later than its seconds say",
         {{2, "Ending time:    Tue Dec 15 14:01:13 2026"}},
         false},
        {"a fortnight, in the general form",
         {{2, "Ending time:    Mon Dec 28 20:56:07 2026"},
          {4, "Elapsed time:   1.23457e+06 seconds."}},
         true},
        {"the general form a fortnight off", {{4, "Elapsed time:   1.23457e+06 seconds."}}, false},
        {"over thirty years, rounded by more than an hour",
         {{2, "Ending time:    Thu Aug 22 17:03:20 2058"}, {4, "Elapsed time:   1e+09 seconds."}},
         true},
    };
    for (const auto& [what, changes, read] : cases) {
        const Parsed parsed = parse(changed(changes));
        EXPECT_EQ(parsed.names.size(), read ? 1U : 0U) << what;
        // A refused record must also be counted, not silently dropped.
        EXPECT_EQ(parsed.broken, read ? 0 : 1) << what;
    }
}

// Records that the drill could never have written, each a consistent whole
// otherwise, are broken too: nothing downstream has to guard against them.
TEST(RecordParserTest, RefusesImpossibleRecords) {
    // The highest score that 7 right can give is 490, so 491 is refused. Year 0 is refused in both
    // its padded forms. In the last two cases the results line is changed along with the count,
    // with grade and letter still correct, so that the count itself, above the limit of 100, is
    // what breaks the record.
    const std::vector<PlacedLine> cases[] = {
        {{2, "Ending time:    Tue Feb 31 14:01:13 2026"}},
        {{3, "Starting time:  Sun Feb 29 14:00:00 2026"}},
        {{3, "Starting time:  Mon Apr 31 14:00:00 2026"}},
        {{2, "Ending time:    Sat Jan 01 00:00:00    0"}},
        {{3, "Starting time:  Sat Jan 01 00:00:00 0000"}},
        {{4, "Elapsed time:   -4 seconds."}},
        {{4, "Elapsed time:   -0.5 seconds."}},
        {{4, "Elapsed time:   -1.23457e+06 seconds."}},
        {{9, "Time/performance rating: -1"}},
        {{9, "Time/performance rating: 491"}},
        {{9, "Time/performance rating: 999999999"}},
        {{5, "999999999 problems, add/subtract mixed numbers"},
         {8, "Results: 7 right out of 999999999, grade 0% / F"},
         {9, "Time/performance rating: 0"}},
        {{5, "101 problems, add/subtract mixed numbers"},
         {8, "Results: 101 right out of 101, grade 100% / A+"}},
    };
    for (const auto& changes : cases) {
        auto lines = kRecord;
        for (const auto& [place, line] : changes) {
            lines.at(place) = line;
        }
        const Parsed parsed = parse(lines);
        EXPECT_TRUE(parsed.names.empty()) << changes.front().line;
        EXPECT_EQ(parsed.broken, 1) << changes.front().line;
    }
    // The most problems a test can have, all right in no time.
    auto most = kRecord;
    // No time counts as one second, so the score is 100 * 100 / 1 = 10000. The shown times stay 73
    // seconds apart, which the hour's allowance covers.
    most[4] = "Elapsed time:   0 seconds.";
    most[5] = "100 problems, add/subtract mixed numbers";
    most[8] = "Results: 100 right out of 100, grade 100% / A+";
    most[9] = "Time/performance rating: 10000";
    EXPECT_EQ(parse(most).names.size(), 1U);
}

TEST(RecordParserTest, AnOverlongLineBreaksItsRecord) {
    RecordParser parser;
    for (std::size_t i = 0; i < kRecord.size(); ++i) {
        // The second argument marks the line as overlong. The text passed is still the good line,
        // so the mark alone must break the record, and even the tenth line then completes nothing.
        EXPECT_EQ(parser.addLine(kRecord[i], i == 1), nullptr);
    }
    // The count is already there without finish(), and the lines after the overlong one have not
    // added to it.
    EXPECT_EQ(parser.brokenCount(), 1);
}

}  // namespace
}  // namespace mixdrill
