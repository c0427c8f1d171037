/*
 * Checks the two texts that reportTest produces, one on a stream and one in a records file, for
 * results that gradeTest makes from fixed start and end times. The helper runs one result through
 * reportTest in a fresh directory and hands back both texts. Tests that compare clock times must
 * set the zone before they grade, as well as for the report.
 */
#include "quiz/test_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dialogue.h"
#include "quiz/grading.h"
#include "read_file.h"
#include "temp_dir.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::ZoneGuard;

constexpr std::time_t kStart = testing::kSessionStart;

struct Report {
    std::string screen;
    std::string record;
};

// The caller's gradeTest runs before this body does, so the guard here comes too late to change
// the local times already held in the result.
Report report(const TestRecord& result, const char* zone = "UTC") {
    ZoneGuard guard(zone);
    TempDir dir;
    std::ostringstream out;
    reportTest(out, dir.path() / "records.txt", result);
    // Both strings are built before the locals are destroyed, so the file is read while its
    // directory still exists.
    return {out.str(), readFile(dir.path() / "records.txt")};
}

TEST(TestReportTest, PrintsTheReportAndAppendsTheRecord) {
    // The local times are taken when the test is graded: in UTC, whatever
    // the machine's zone.
    const ZoneGuard utc("UTC");
    const Report perfect = report(gradeTest("Ada Lovelace", 10, kStart, kStart + 25));
    EXPECT_EQ(perfect.screen,
              "-------- mixdrill.exe freeware from www.quillmont.example---------\n"
              "Test results for Ada Lovelace:\n"
              "Ending time:    Mon Dec 14 14:00:25 2026\n"
              "Starting time:  Mon Dec 14 14:00:00 2026\n"
              "Elapsed time:   25 seconds.\n"
              "\n"
              "Test description: 10 problems, add/subtract mixed numbers\n"
              "Numerators 1-10, denominators 1-10\n"
              "You got 10 right out of 10.  Grade is 100% -- A+\n"
              "Timed performance score is 40\n");
    EXPECT_EQ(perfect.record,
              "-------- mixdrill.exe freeware from www.quillmont.example---------\n"
              "Test results for Ada Lovelace:\n"
              "Ending time:    Mon Dec 14 14:00:25 2026\n"
              "Starting time:  Mon Dec 14 14:00:00 2026\n"
              "Elapsed time:   25 seconds.\n"
              "10 problems, add/subtract mixed numbers\n"
              "Problems are mixed numbers, lowest terms\n"
              "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n"
              "Results: 10 right out of 10, grade 100% / A+\n"
              "Time/performance rating: 40\n");
}

TEST(TestReportTest, TimesFollowTheZoneOnScreenAndInTheRecord) {
    // Started before and ended after midnight in Kolkata (UTC+5:30). The
    // local times are taken when the test is graded.
    const ZoneGuard kolkata("Asia/Kolkata");
    // The start constant is 14:00:00 UTC, 19:30:00 in Kolkata; 16200 seconds (4.5 hours) later is
    // midnight there. Taking 30 off gives 23:59:30, adding 45 gives 00:00:45 the next day, 75
    // seconds apart.
    const Report late =
        report(gradeTest("Ravi", 4, kStart + 16200 - 30, kStart + 16200 + 45), "Asia/Kolkata");
    const std::string times =
        "Ending time:    Tue Dec 15 00:00:45 2026\n"
        "Starting time:  Mon Dec 14 23:59:30 2026\n"
        "Elapsed time:   75 seconds.\n";
    EXPECT_NE(late.screen.find(times), std::string::npos) << late.screen;
    EXPECT_NE(late.record.find(times), std::string::npos) << late.record;
}

TEST(TestReportTest, ElapsedSecondsPrintInGeneralForm) {
    struct Case {
        std::time_t seconds;
        std::string shown;
    };
    // Six significant digits are kept: 999999 still prints whole, 1000000 turns to an exponent,
    // and 1234567 is rounded. The negative case ends before it starts and keeps its sign.
    const Case cases[] = {
        {0, "0"},   {73, "73"}, {999999, "999999"}, {1000000, "1e+06"}, {1234567, "1.23457e+06"},
        {-4, "-4"},
    };
    for (const auto& [seconds, shown] : cases) {
        const Report result = report(gradeTest("Ada", 3, kStart, kStart + seconds));
        const std::string line = "Elapsed time:   " + shown + " seconds.\n";
        EXPECT_NE(result.screen.find(line + "\n"), std::string::npos) << result.screen;
        EXPECT_NE(result.record.find(line + "10 problems"), std::string::npos) << result.record;
    }
}

}  // namespace
}  // namespace mixdrill
