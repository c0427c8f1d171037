// The manual pages list the fields of what the programs write as they write
// them: checked against a written per-problem line and a JSON summary.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "read_file.h"
#include "records/problem_log.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

// The field names a manual's section lists, in order, from its entries
// `.BR "name" " (type)"` (several names may share one: "first, last"); the
// section runs from its heading to the next, or to `until`.
std::vector<std::string> fieldsListed(const std::string& manual, const std::string& heading,
                                      const std::string& from = "", const std::string& until = "") {
    std::size_t at = manual.find(".SH " + heading + "\n");
    EXPECT_NE(at, std::string::npos) << heading;
    if (!from.empty()) {
        at = manual.find(from, at);
        EXPECT_NE(at, std::string::npos) << from;
    }
    const std::size_t end =
        std::min(manual.find("\n.SH ", at + 1),
                 until.empty() ? std::string::npos : manual.find(until, at + 1));
    std::istringstream lines(manual.substr(at, end - at));
    std::vector<std::string> names;
    const std::string entry = ".BR \"";
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(entry) || line.find("\" \" (") == std::string::npos) {
            continue;
        }
        std::istringstream listed(
            line.substr(entry.size(), line.find('"', entry.size()) - entry.size()));
        for (std::string name; std::getline(listed >> std::ws, name, ',');) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(ManualFieldsTest, TheDrillsManualListsThePerProblemLogsFieldsInOrder) {
    ProblemEntry written;
    written.learner = "A\xff";  // not UTF-8, so that the exact bytes follow
    written.testStart = "2026-12-14T14:00:00+00:00";
    written.place = 1;
    written.number = 1;
    written.first = {7, 10};
    written.second = {5, 4};
    written.reply = "1 \xfe";
    written.testId = 0x5be0c3a1f29d4e87;
    written.forMiss = LineReference{"2026-12-13T14:00:00+00:00", 4, 0x5be0c3a1f29d4e87};
    const auto line = nlohmann::ordered_json::parse(formatProblemEntry(written));
    const std::string manual = testing::readFile(MIXDRILL_SOURCE_DIR "/man/mixdrill.6.in");
    EXPECT_EQ(fieldsListed(manual, "THE PER-PROBLEM LOG"), keysOf(line));
}

TEST(ManualFieldsTest, TheSummarysManualListsTheJsonKeysWhereTheyAre) {
    const testing::TempDir dir;
    const auto run = testing::runCommand(
        {MIXDRILL_PROGRESS_BINARY, "--json", MIXDRILL_FIXTURES "/class_week_records.txt",
         MIXDRILL_FIXTURES "/class_week_problems.jsonl"},
        dir.path(), "");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const auto summary = nlohmann::ordered_json::parse(run.output);
    const std::string manual = testing::readFile(MIXDRILL_SOURCE_DIR "/man/mixdrill-progress.1.in");
    const std::string learnersFields = "Each learner\\(aqs object has these fields";
    EXPECT_EQ(fieldsListed(manual, "THE JSON SUMMARY", "", learnersFields), keysOf(summary));
    // Named as the manual groups them, in any order.
    std::vector<std::string> listed = fieldsListed(manual, "THE JSON SUMMARY", learnersFields);
    std::vector<std::string> written = keysOf(summary.at("learners").at(0));
    std::sort(listed.begin(), listed.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(listed, written);
}

// Both manuals state the one credit rule, and in the same words: from its
// first line to the paragraph that ends it.
TEST(ManualFieldsTest, BothManualsStateTheCreditRuleInTheSameWords) {
    const auto rule = [](const std::string& manual) {
        const std::size_t from = manual.find("Each first answer (a reply to a problem");
        EXPECT_NE(from, std::string::npos);
        const std::size_t to = manual.find("\n.PP\n", from);
        return from == std::string::npos ? std::string() : manual.substr(from, to - from);
    };
    const std::string drill = rule(testing::readFile(MIXDRILL_SOURCE_DIR "/man/mixdrill.6.in"));
    EXPECT_NE(drill.find("writing answers in lowest terms counts where"), std::string::npos);
    EXPECT_EQ(rule(testing::readFile(MIXDRILL_SOURCE_DIR "/man/mixdrill-progress.1.in")), drill);
}

}  // namespace
}  // namespace mixdrill
