// A newer version of the drill may tell apart skills and mistakes this one
// does not know: its lines are read for what this version knows, the words
// it does not know passed over, as its unknown fields are. A line of a
// format this version knows has only words it knows.

#include <gtest/gtest.h>

#include <string>

#include "problem_entry.h"
#include "records/problem_log.h"

namespace mixdrill {
namespace {

using testing::entry;

std::string replaced(std::string line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? std::string() : line.replace(at, from.size(), to);
}

TEST(NewerLogWordsTest, WordsOfANewerVersionArePassedOverAndTheRestRead) {
    ProblemEntry written = entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong, "1 1/6");
    written.mistakes = {Mistake::kWrongSign, Mistake::kNotLowestTerms};
    std::string today = formatProblemEntry(written);
    today.pop_back();
    const std::string newer = replaced(today, R"("format":5)", R"("format":6)");
    const std::string mistakes = R"("mistakes":["wrong sign","not in lowest terms"])";
    const std::string skills = R"("skills":[)";
    struct Case {
        std::string line;
        bool read;
    };
    const Case cases[] = {
        {replaced(newer, mistakes,
                  R"("mistakes":["wrong sign","tops over bottoms","not in lowest terms"])"),
         true},
        {replaced(newer, mistakes,
                  R"("mistakes":["tops over bottoms","wrong sign","not in lowest terms"])"),
         true},
        {replaced(newer, skills, R"("skills":["ninths",)"), true},
        // Still a list of words, each once.
        {replaced(newer, mistakes, R"("mistakes":["wrong sign",7,"not in lowest terms"])"), false},
        {replaced(newer, mistakes,
                  R"("mistakes":["wrong sign","wrong sign","not in lowest terms"])"),
         false},
        {replaced(newer, skills, R"("skills":[null,)"), false},
        // A format this version knows names only what it knows.
        {replaced(today, mistakes,
                  R"("mistakes":["wrong sign","tops over bottoms","not in lowest terms"])"),
         false},
        {replaced(today, skills, R"("skills":["ninths",)"), false},
    };
    ProblemLogReader reader;
    std::string buffer;
    for (const Case& one : cases) {
        buffer = one.line;
        buffer.resize(one.line.size() + ProblemLogReader::kPadding);
        const ProblemLine* read = reader.read({buffer.data(), one.line.size()}, buffer.size());
        ASSERT_EQ(read != nullptr, one.read) << one.line;
        if (read != nullptr) {
            EXPECT_TRUE(isNewerFormat(read->format)) << one.line;
            ProblemEntry known = read->entry();
            known.format = ProblemEntry::kFormat;
            EXPECT_EQ(known, written) << one.line;
        }
    }
}

}  // namespace
}  // namespace mixdrill
