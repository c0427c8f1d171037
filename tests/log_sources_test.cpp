#include "progress/log_sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "files/log_folder.h"
#include "progress/class_report.h"
#include "progress/learner_summary.h"

namespace mixdrill {
namespace {

TestRecord testOf(const char* name, int day) {
    TestRecord record;
    record.name = name;
    record.ended = {2026, 12, day, 10, 0, 0};
    record.started = record.ended;
    record.problemCount = 10;
    return record;
}

std::string asIs(std::string_view text) {
    return std::string(text);
}

// Each file once, in the order read, however many of a learner's tests it
// holds and though the learner's name is spelled another way; only the
// files that gave a learner something; past the few kept, the others
// counted; and an owner that could not be told said to be unknown.
TEST(LogSourcesTest, NamesEachLearnersFilesOnceAndCountsThosePastTheFewKept) {
    LearnerSummary summary;
    summary.beginLog("class/records.txt", std::nullopt);
    summary.add(testOf("Ada", 14));
    summary.add(testOf("Ben", 14));
    summary.add(testOf("ada", 15));
    const std::string me = loginOfUid(getuid());
    std::string benFiles = "class/records.txt (unknown)";
    for (int file = 0; file < 10; ++file) {
        const std::string path = "class/ben" + std::to_string(file) + ".txt";
        summary.beginLog(path, getuid());
        summary.add(testOf("Ben", file + 1));
        summary.add(testOf("Ben", file + 2));
        if (file + 1 < static_cast<int>(LearnerSources::kKept)) {
            benFiles += ", " + path + " (" + me + ")";
        }
    }
    const ClassReport report = classReportOf(summary);
    const LearnerReport* ada = report.learnerNamed("Ada");
    const LearnerReport* ben = report.learnerNamed("Ben");
    ASSERT_NE(ada, nullptr);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(sourcesText(*ada, asIs), "class/records.txt (unknown)");
    EXPECT_EQ(ada->otherSources, 0);
    EXPECT_EQ(sourcesText(*ben, asIs), benFiles + ", and 3 more files");
    EXPECT_EQ(ben->otherSources, 3);
}

// A summary given records without a file named (as a test gives them)
// names no file.
TEST(LogSourcesTest, RecordsFromNoFileNamedGiveNoFiles) {
    LearnerSummary summary;
    summary.add(testOf("Ada", 14));
    const ClassReport report = classReportOf(summary);
    ASSERT_EQ(report.learners.size(), 1U);
    EXPECT_TRUE(report.learners[0].sources.empty());
    EXPECT_EQ(sourcesText(report.learners[0], asIs), "");
}

}  // namespace
}  // namespace mixdrill
