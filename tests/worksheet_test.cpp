#include "quiz/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

std::string worksheet(int count, const ProblemSettings& settings, std::uint32_t seed) {
    std::ostringstream out;
    writeWorksheet(out, count, settings, seed);
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool isProblemLine(const std::string& line) {
    return line.ends_with(" =   __________");
}

struct SheetCase {
    int count;
    ProblemSettings settings;
    std::uint32_t seed;
};

const std::vector<SheetCase> kSheets = {
    {1, ProblemSettings{}, 3},
    {20, ProblemSettings{.low = 1, .high = 12, .seed = {}}, 7},
    {100, ProblemSettings{.operations = Operations::kSubtractOnly, .seed = {}}, 11},
};

// The problems come first, each with room to work under it, and the key
// after the one form feed, so that the problems can be printed alone.
TEST(WorksheetTest, TheKeyStartsAfterTheOnlyFormFeed) {
    for (const auto& [count, settings, seed] : kSheets) {
        const std::string sheet = worksheet(count, settings, seed);
        ASSERT_EQ(std::count(sheet.begin(), sheet.end(), '\f'), 1) << sheet;
        const std::size_t feed = sheet.find('\f');
        const auto problems = linesOf(sheet.substr(0, feed));
        const auto key = linesOf(sheet.substr(feed + 1));
        EXPECT_TRUE(sheet[feed - 1] == '\n') << "the form feed starts a line";

        EXPECT_EQ(problems.at(4), "Name: ____________________________    Date: ______________");
        std::size_t shown = 0;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            if (!isProblemLine(problems[i])) {
                continue;
            }
            ++shown;
            ASSERT_GE(problems.size(), i + 6) << "room under problem " << shown;
            for (std::size_t below = 1; below <= 5; ++below) {
                EXPECT_EQ(problems[i + below], "") << "under problem " << shown;
            }
        }
        EXPECT_EQ(shown, static_cast<std::size_t>(count));
        EXPECT_EQ(sheet.find("Answer key"), feed + 1);

        // The key names the sheet it belongs to, and gives one answer a problem.
        EXPECT_EQ(key.front(),
                  "Answer key: " + problems.front().substr(std::string("Worksheet: ").size()));
        EXPECT_EQ(key.size(), static_cast<std::size_t>(count) + 1);
        EXPECT_TRUE(std::none_of(key.begin(), key.end(), isProblemLine));
    }
}

// Paged for printing as a text file is (by pr), the
// key is on a page of its own, and no page of problems holds an answer.
TEST(WorksheetTest, PrintedTheKeyIsOnAPageOfItsOwn) {
    const testing::TempDir dir;
    const std::string sheet = worksheet(3, {}, 5);
    const auto path = dir.path() / "sheet.txt";
    std::ofstream(path) << sheet;
    const auto printed =
        testing::runCommand({"/usr/bin/pr", "-f", "-h", "sheet", path.string()}, dir.path(), "");
    ASSERT_EQ(printed.exitStatus, 0) << printed.errors;
    std::vector<std::string> pages;
    std::istringstream in(printed.output);
    for (std::string page; std::getline(in, page, '\f');) {
        if (page.find_first_not_of('\n') != std::string::npos) {
            pages.push_back(page);
        }
    }
    ASSERT_EQ(pages.size(), 2U) << printed.output;
    EXPECT_NE(pages[0].find(" 3.   "), std::string::npos);
    EXPECT_EQ(pages[0].find("Answer key"), std::string::npos);
    EXPECT_NE(pages[1].find("Answer key"), std::string::npos);
    EXPECT_EQ(pages[1].find("__________"), std::string::npos);
}

}  // namespace
}  // namespace mixdrill
