// How often a hint led to a right second try, as the summary counts it and
// as --skills, --json and the page show it; first-answer figures leave
// second tries out.

#include "history/hint_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "history/logged_answer.h"
#include "history/skill_stats.h"
#include "problem_entry.h"
#include "progress/progress_app.h"
#include "read_file.h"
#include "records/problem_log.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

// 1/2 + 1/3 (unlike denominators) and 3 1/4 - 3/4 (borrowing, like ones).
const Fraction kHalf{1, 2};
const Fraction kThird{1, 3};
// 13/4 is 3 1/4. Its fraction part 1/4 is smaller than 3/4, which is what makes the difference
// need a borrow.
const Fraction kThreeAndAQuarter{13, 4};
const Fraction kThreeQuarters{3, 4};

// Makes one log entry for Ada. The place and the second-try flag are set afterwards, because
// testing::entry is given only the name, the problem and the verdict.
ProblemEntry line(int place, Fraction first, char sign, Fraction second, Verdict verdict,
                  bool secondTry) {
    ProblemEntry made = testing::entry("Ada", first, sign, second, verdict);
    made.place = place;
    made.secondTry = secondTry;
    return made;
}

// Two problems missed and hinted: the first put right on its second try, the
// second missed again after a reply asked again as unreadable; a third
// right at once.
std::vector<ProblemEntry> adasLines() {
    return {
        line(1, kHalf, '+', kThird, Verdict::kWrong, false),
        line(2, kHalf, '+', kThird, Verdict::kRight, true),
        line(3, kThreeAndAQuarter, '-', kThreeQuarters, Verdict::kWrong, false),
        line(4, kThreeAndAQuarter, '-', kThreeQuarters, Verdict::kNotANumber, true),
        line(5, kThreeAndAQuarter, '-', kThreeQuarters, Verdict::kWrong, true),
        line(6, kHalf, '+', kHalf, Verdict::kRight, false),
    };
}

// Sends the entries through the log's own text form and reader, so the counters see them as they
// would from a file.
TEST(HintStatsTest, CountsSecondTriesInAllAndPerSkill) {
    HintStats hints;
    SkillStats skills;
    ProblemLogReader reader;
    for (const ProblemEntry& entry : adasLines()) {
        const std::string text = formatProblemEntry(entry);
        // Drops the line end that formatProblemEntry puts last, since the reader is given a line
        // without it.
        std::string buffer = text.substr(0, text.size() - 1);
        const std::size_t size = buffer.size();
        // The reader needs kPadding spare bytes after the text. The text's length is taken before
        // the buffer grows, and both sizes are passed: the length to parse and the room there is.
        buffer.resize(size + ProblemLogReader::kPadding);
        const ProblemLine* read = reader.read({buffer.data(), size}, buffer.size());
        ASSERT_NE(read, nullptr) << text;
        // Both counters get each line, second tries included; the hint counter is also told what
        // firstAnswerIn finds in it, and SkillStats has to leave second tries out by itself.
        hints.add(*read, firstAnswerIn(*read));
        skills.add(*read);
    }
    EXPECT_EQ(hints.total(), (HintStats::Tally{2, 1}));
    // The borrowing problem also has like denominators, so its one hint is counted under both
    // skills. The tallies per skill therefore add up to three hints, though only two were given.
    const std::vector<HintStats::SkillTally> expected = {
        {Skill::kLikeDenominators, {1, 0}},
        {Skill::kUnlikeDenominators, {1, 1}},
        {Skill::kBorrowing, {1, 0}},
    };
    EXPECT_EQ(hints.skills(), expected);
    // The first answers alone: three, one right.
    EXPECT_EQ(skills.answers(), 3);
    EXPECT_EQ(skills.topMistakes(5), (std::vector<SkillStats::Counted>{{"whole parts only", 2}}));
}

struct ProgressRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the progress program inside the test, with string streams in place of its output and error
// streams. UTF-8 is set here, so the result does not hang on the terminal.
ProgressRun progress(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runProgress(args, out, err, RunSurroundings{.utf8 = true});
    return {status, out.str(), err.str()};
}

TEST(HintStatsTest, SkillsJsonAndThePageShowTheHintFigures) {
    const testing::TempDir dir;
    const std::string log = (dir.path() / "problems.jsonl").string();
    {
        // The block closes the stream at its end, so the log is fully written before the program
        // reads it.
        std::ofstream out(log);
        for (const ProblemEntry& entry : adasLines()) {
            out << formatProblemEntry(entry);
        }
        // Bo is right at once and has no second try, which makes him the learner for whom no hint
        // figures may be shown.
        ProblemEntry bo = testing::entry("Bo", kHalf, '+', kThird, Verdict::kRight);
        out << formatProblemEntry(bo);
    }
    const std::string figures =
        "put right after a hint: 1 of 2 (like denominators 0 of 1, unlike denominators 1 of 1, "
        "borrowing 0 of 1)\n";
    const ProgressRun skills = progress({"--skills", log});
    ASSERT_EQ(skills.status, 0) << skills.err;
    EXPECT_NE(skills.out.find("Ada: 3 answers\n"), std::string::npos) << skills.out;
    EXPECT_NE(skills.out.find("  " + figures), std::string::npos) << skills.out;
    // Ada's section comes before Bo's, so searching from Bo's heading on leaves her figures out.
    EXPECT_EQ(skills.out.find("after a hint", skills.out.find("Bo: ")), std::string::npos);

    const ProgressRun json = progress({"--json", log});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto summary = nlohmann::json::parse(json.out);
    const auto& ada = summary.at("learners").at(0);
    EXPECT_EQ(ada.at("name"), "Ada");
    EXPECT_EQ(ada.at("answers"), 3);
    // Parsed values are compared, so spacing and the order of keys do not matter, but the order of
    // the skills in the array does.
    EXPECT_EQ(ada.at("hints"), nlohmann::json::parse(R"({"given": 2, "put_right": 1, "skills": [
        {"skill": "like denominators", "given": 1, "put_right": 0},
        {"skill": "unlike denominators", "given": 1, "put_right": 1},
        {"skill": "borrowing", "given": 1, "put_right": 0}]})"));
    // Unlike the text and the page, the JSON keeps the hints object for a learner without hints,
    // with zeros and an empty list.
    EXPECT_EQ(summary.at("learners").at(1).at("hints"),
              nlohmann::json::parse(R"({"given": 0, "put_right": 0, "skills": []})"));

    const std::string page = (dir.path() / "page.html").string();
    const ProgressRun html = progress({"--html", page, log});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string written = testing::readFile(page);
    // With --html the result goes to the named file, so the page is read back from there. The
    // figures are the same as under --skills, as a paragraph of their own.
    EXPECT_NE(written.find("<p class=\"hints\">Put right after a hint: 1 of 2 (like denominators "
                           "0 of 1, unlike denominators 1 of 1, borrowing 0 of 1)</p>\n"),
              std::string::npos);
    EXPECT_EQ(written.find("class=\"hints\"", written.find("<h2>Bo</h2>")), std::string::npos);
}

}  // namespace
}  // namespace mixdrill
