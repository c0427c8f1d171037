#include "history/log_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

struct Read {
    std::vector<std::string> names;
    std::int64_t broken = 0;
    std::int64_t firstBroken = 0;
};

// Through LogReader, which takes a record at a time where it can; the whole
// file, or the part of it from `offset` on.
Read readAll(const std::string& content, std::int64_t offset = -1) {
    testing::TempDir dir;
    const auto path = dir.path() / "records.txt";
    std::ofstream(path, std::ios::binary) << content;
    const int fd = open(path.c_str(), O_RDONLY);
    auto reader = offset < 0
                      ? LogReader(fd)
                      : LogReader(fd, offset, static_cast<std::int64_t>(content.size()) - offset);
    Read read;
    // The records handed out last stay as they were while more are read.
    std::deque<std::pair<const TestRecord*, TestRecord>> kept;
    while (const TestRecord* record = reader.nextRecord()) {
        for (const auto& [handedOut, asRead] : kept) {
            EXPECT_EQ(*handedOut, asRead) << "after " << read.names.size() << " records";
        }
        read.names.push_back(record->name);
        kept.emplace_back(record, *record);
        if (kept.size() > RecordParser::kRecordsKept) {
            kept.pop_front();
        }
    }
    close(fd);
    read.broken = reader.outcome().brokenCount;
    read.firstBroken = reader.outcome().firstBrokenLine;
    return read;
}

// One line at a time, as the reference.
Read readLineByLine(const std::string& content) {
    RecordParser parser;
    Read read;
    std::size_t at = 0;
    while (at < content.size()) {
        const std::size_t end = std::min(content.find('\n', at), content.size());
        std::string_view line(content.data() + at, end - at);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (const TestRecord* record = parser.addLine(line)) {
            read.names.push_back(record->name);
        }
        at = end + 1;
    }
    parser.finish();
    read.broken = parser.brokenCount();
    read.firstBroken = parser.firstBrokenLine();
    return read;
}

TEST(LogReaderTest, RecordAtATimeAgreesWithLineAtATime) {
    const std::string fixture = testing::readFile(MIXDRILL_FIXTURES "/progress_records.txt");
    ASSERT_FALSE(fixture.empty());
    // Enough copies that records straddle the reader's block boundaries, cut
    // at odd places so that some copies begin inside a record.
    std::string large;
    for (int copy = 0; large.size() < (std::size_t{3} << 20); ++copy) {
        large += fixture.substr(copy % 7 == 0 ? 100 : 0);
    }
    for (const std::string& content : {fixture, large, fixture.substr(0, fixture.size() - 5)}) {
        const Read fast = readAll(content);
        const Read reference = readLineByLine(content);
        EXPECT_EQ(fast.names, reference.names);
        EXPECT_EQ(fast.broken, reference.broken);
        EXPECT_EQ(fast.firstBroken, reference.firstBroken);
    }
    // A part of a file, read again from a place of its own.
    const Read part = readAll(large, 100);
    const Read partReference = readLineByLine(large.substr(100));
    EXPECT_EQ(part.names, partReference.names);
    EXPECT_EQ(part.broken, partReference.broken);

    const Read fixtureRead = readAll(fixture);
    EXPECT_EQ(fixtureRead.names, (std::vector<std::string>{"Ada", "Ben 100%", "", "Ada", "Ben 100%",
                                                           "Ada", "Zoë, \"the\" best"}));
    EXPECT_EQ(fixtureRead.broken, 2);
    EXPECT_EQ(fixtureRead.firstBroken, 31);
}

// A drill killed in the middle of its append (SIGKILL, which nothing can
// hold back) leaves the log ending inside a line: the record or answer
// there is taken as not yet written, and not called broken; a reader a
// moment later, while it is being written, sees it so too.
TEST(LogReaderTest, ALastLineWithNoLineEndingIsNotYetWritten) {
    const std::string fixture = testing::readFile(MIXDRILL_FIXTURES "/progress_records.txt");
    const std::size_t second = fixture.find("\n--------") + 1;
    const std::string one = fixture.substr(0, second);
    for (const std::size_t cut : {std::size_t{5}, std::size_t{120}, std::size_t{200}}) {
        const Read read = readAll(one + fixture.substr(second, cut));
        EXPECT_EQ(read.names, std::vector<std::string>{"Ada"}) << cut;
        EXPECT_EQ(read.broken, 0) << cut;
        // Once a line ending follows, the record is cut short for good.
        const Read ended = readAll(one + fixture.substr(second, cut) + "\n");
        EXPECT_EQ(ended.broken, 1) << cut;
    }
    // A whole record lacking only its last line ending is whole.
    const std::string third =
        fixture.substr(second, fixture.find("\n--------", second) + 1 - second);
    EXPECT_EQ(readAll(one + third.substr(0, third.size() - 1)).names,
              (std::vector<std::string>{"Ada", "Ben 100%"}));

    testing::TempDir dir;
    const auto path = dir.path() / "problems.jsonl";
    const std::string answers = testing::readFile(MIXDRILL_FIXTURES "/class_week_problems.jsonl");
    const std::string first = answers.substr(0, answers.find('\n') + 1);
    const auto countAnswers = [&](const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        const int fd = open(path.c_str(), O_RDONLY);
        LogReader reader(fd);
        std::int64_t count = 0;
        while (reader.nextAnswer() != nullptr) {
            ++count;
        }
        close(fd);
        return std::pair{count, reader.outcome().brokenCount};
    };
    EXPECT_EQ(countAnswers(first + first.substr(0, 90)),
              std::pair(std::int64_t{1}, std::int64_t{0}));
    EXPECT_EQ(countAnswers(first + first.substr(0, 90) + "\n"),
              std::pair(std::int64_t{1}, std::int64_t{1}));
    EXPECT_EQ(countAnswers(first + first.substr(0, first.size() - 1)),
              std::pair(std::int64_t{2}, std::int64_t{0}));
}

}  // namespace
}  // namespace mixdrill
