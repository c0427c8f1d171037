/*
 * Checks that a log can be cut into stretches and summarised without changing the result. Two
 * tests call splitLog directly and look at the byte offsets it returns, where each neighbouring
 * pair bounds one stretch. The last compares a summary made by summariseLog with one built record
 * by record through readLog, over the same open file.
 */
#include "progress/log_split.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "progress/log_records.h"
#include "progress/progress_output.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

const std::string kSeparator = "-------- mixdrill.exe freeware from www.quillmont.example---------";

// Owns a temporary log and a descriptor open on it. Copying is deleted because a second copy would
// close the same descriptor again. dir_ must stay declared before path_, which is built from it.
class LogFile {
public:
    explicit LogFile(const std::string& content) : path_(dir_.path() / "records.txt") {
        std::ofstream(path_, std::ios::binary) << content;
        fd_ = open(path_.c_str(), O_RDONLY);
    }
    ~LogFile() { close(fd_); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    int fd() const { return fd_; }

private:
    testing::TempDir dir_;
    std::filesystem::path path_;
    int fd_ = -1;
};

TEST(LogSplitTest, CutsJustBeforeSeparatorLines) {
    const std::string filler(1000, 'x');
    std::string content;
    while (content.size() < 5'000'000) {
        content += kSeparator + "\n" + filler + "\n";
    }
    LogFile log(content);
    const auto bounds = splitLog(log.fd(), static_cast<std::int64_t>(content.size()), 4);
    // Four stretches have five bounds, counting both ends of the file.
    ASSERT_EQ(bounds.size(), 5U);
    EXPECT_EQ(bounds.front(), 0);
    EXPECT_EQ(bounds.back(), static_cast<std::int64_t>(content.size()));
    // Only the inner bounds, 1 to 3 here, are cuts; the ends need no separator. The compared text
    // includes the newline, so the whole line has to match.
    for (std::size_t i = 1; i + 1 < bounds.size(); ++i) {
        EXPECT_GT(bounds[i], bounds[i - 1]);
        EXPECT_EQ(content[bounds[i] - 1], '\n');
        EXPECT_EQ(content.substr(bounds[i], kSeparator.size() + 1), kSeparator + "\n");
    }
}

TEST(LogSplitTest, LeavesALogWithoutSeparatorsWhole) {
    const std::string content(3'000'000, 'y');
    LogFile log(content + "\n" + kSeparator + "x\n");  // not quite a separator
    // Two stretches are asked for and one comes back: without a full separator line there is
    // nowhere to cut, so only the two ends are left.
    EXPECT_EQ(splitLog(log.fd(), static_cast<std::int64_t>(content.size()) + 70, 2),
              (std::vector<std::int64_t>{0, static_cast<std::int64_t>(content.size()) + 70}));
}

TEST(LogSplitTest, ALargeLogSummarisedInStretchesMatchesOneReading) {
    // Over the size where the summary reads stretches at once; copies of
    // the fixture cut at odd places, so that broken records fall anywhere.
    const std::string fixture = testing::readFile(MIXDRILL_FIXTURES "/progress_records.txt");
    std::string content;
    for (int copy = 0; content.size() < (std::size_t{17} << 20); ++copy) {
        content += fixture.substr(copy % 5 == 0 ? 37 : 0);
    }
    LogFile log(content);

    LearnerSummary inStretches;
    const LogOutcome stretched = summariseLog(log.fd(), inStretches);
    // Both readings share one descriptor and so one file offset. Rewinding makes the second start
    // at the first byte, wherever the first left off.
    lseek(log.fd(), 0, SEEK_SET);
    LearnerSummary inOneGo;
    const LogOutcome whole =
        readLog(log.fd(), [&](const TestRecord& record) { inOneGo.add(record); });

    std::ostringstream stretchedTable;
    std::ostringstream wholeTable;
    writeSummaryTable(stretchedTable, inStretches, true);
    writeSummaryTable(wholeTable, inOneGo, true);
    EXPECT_EQ(stretchedTable.str(), wholeTable.str());
    EXPECT_EQ(stretched.lines, whole.lines);
    EXPECT_EQ(stretched.brokenCount, whole.brokenCount);
    // The first broken line must be numbered from the start of the file, not of its stretch, to
    // agree with the single reading.
    EXPECT_EQ(stretched.firstBrokenLine, whole.firstBrokenLine);
    // Keeps the comparison from passing on a log with hardly any broken records.
    EXPECT_GT(whole.brokenCount, 1000);
}

}  // namespace
}  // namespace mixdrill
