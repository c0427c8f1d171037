// A learner's history written in every format the log has had and read
// back: each line counted once, by the one credit rule, in the order its
// test started, whatever order the log holds them in.

#include "history/learner_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "history/learner_log.h"
#include "problem_entry.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

// Ada's two answers to 3 1/4 - 1 3/4 in a test of `format`, on day `day` of
// December 2026: borrowing missed, then right. Format 1 had no "format" and
// no "place"; format 2 named borrowing "regrouping".
std::string testIn(int format, int day) {
    std::string lines;
    for (int place = 1; place <= 2; ++place) {
        const bool right = place == 2;
        ProblemEntry entry =
            testing::entry("Ada", {13, 4}, '-', {7, 4}, right ? Verdict::kRight : Verdict::kWrong,
                           right ? "1 1/2" : "2 1/2");
        entry.format = std::max(format, 2);
        entry.testStart = "2026-12-0" + std::to_string(day) + "T10:00:00+00:00";
        entry.testId = format >= 4 ? std::optional<std::uint64_t>(day) : std::nullopt;
        entry.place = place;
        entry.number = place;
        entry.problem = "3 1/4  -  1 3/4";
        entry.answer = "1 1/2";
        entry.mistakes = right ? MistakeList{} : MistakeList{Mistake::kNoRegrouping};
        std::string line = formatProblemEntry(entry);
        if (format == 1) {
            line.erase(0, line.find(",\"learner\"") + 1).insert(0, "{");
            const std::size_t placed = line.find("\"place\":");
            line.erase(placed, line.find(',', placed) + 1 - placed);
        }
        if (format == 2) {
            const std::size_t skill = line.find("\"borrowing\"");
            line.replace(skill, std::string("\"borrowing\"").size(), "\"regrouping\"");
        }
        lines += line;
    }
    return lines;
}

TEST(LearnerHistoryTest, EveryFormatWrittenReadsBackInTheOrderItWasGiven) {
    const testing::TempDir dir;
    const std::string path = (dir.path() / "log.jsonl").string();
    {
        std::ofstream log(path);
        for (int format = 5; format >= 1; --format) {
            log << testIn(format, format);  // the newest test first
        }
    }
    const LearnerLog read = readLearnerLog(path, "ada");
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.answers.size(), 10U);
    MasteryRecord inOrder;
    for (std::size_t i = 0; i < read.answers.size(); ++i) {
        const LoggedAnswer& answer = read.answers[i];
        EXPECT_EQ(answer.testStart, "2026-12-0" + std::to_string(i / 2 + 1) + "T10:00:00+00:00");
        EXPECT_EQ(answer.place, static_cast<std::int64_t>(i % 2 + 1)) << i;  // format 1: counted
        EXPECT_EQ(answer.testId.has_value(), i / 2 + 1 >= 4) << i;
        ASSERT_TRUE(answer.firstAnswer.has_value()) << i;
        // The miss counts against borrowing alone, in every format.
        SkillSet borrowing;
        borrowing.add(Skill::kBorrowing);
        if (i % 2 == 0) {
            EXPECT_EQ(answer.firstAnswer->counted, borrowing) << i;
        }
        inOrder.add(*answer.firstAnswer, answer.when);
    }

    LearnerHistory history;
    std::ifstream lines(path);
    ProblemLogReader reader;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t size = line.size();
        line.append(ProblemLogReader::kPadding, ' ');
        const ProblemLine* entry = reader.read({line.data(), size}, line.size());
        ASSERT_NE(entry, nullptr) << line;
        history.addAnswer(*entry);
    }
    EXPECT_EQ(history.levels.levels(), inOrder.levels());
    EXPECT_EQ(history.skills.answers(), 10);
    const auto skills = history.skills.skills();
    ASSERT_FALSE(skills.empty());
    EXPECT_EQ(skills.front(), (SkillStats::Skill{"borrowing", {10, 5}}));
    EXPECT_EQ(history.levels.levels().at(static_cast<std::size_t>(Skill::kBorrowing)),
              (SkillLevel{Level::kPractising, 10, false, std::nullopt}));
    EXPECT_EQ(history.skills.topMistakes(2),
              (std::vector<SkillStats::Counted>{{"no regrouping", 5}}));
}

}  // namespace
}  // namespace mixdrill
