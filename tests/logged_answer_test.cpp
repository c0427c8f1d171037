/*
 * Checks which logged problem lines count as a learner's first answer, and with which mistakes.
 * Each entry is formatted as a log line, parsed back and handed to firstAnswerIn, so writing,
 * reading and interpreting are tested as one chain. The outcome is compared with what
 * firstAnswerOf gives for the same problem, verdict and mistakes.
 */
#include "history/logged_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_entry.h"
#include "problems/first_answer.h"
#include "records/problem_log.h"

namespace mixdrill {
namespace {

// A line as the log holds it, read back, as the mastery model is given it.
std::optional<FirstAnswer> readBack(const ProblemEntry& written) {
    ProblemLogReader reader;
    std::string line = formatProblemEntry(written);
    // The reader gets a view of the text alone but the padded length as its second argument, so
    // the spaces must be appended before the view is taken.
    line.append(ProblemLogReader::kPadding, ' ');
    const ProblemLine* read = reader.read(
        std::string_view(line).substr(0, line.size() - ProblemLogReader::kPadding), line.size());
    EXPECT_NE(read, nullptr) << line;
    // The answer is taken while the reader and the line are still in scope; the parsed pointer
    // does not leave this function.
    return read == nullptr ? std::nullopt : firstAnswerIn(*read);
}

TEST(LoggedAnswerTest, ALineGivesItsFirstAnswerWithEveryMistake) {
    const Fraction first{13, 4};  // 3 1/4 - 1 3/4 borrows, over like denominators
    const Fraction second{7, 4};
    struct Case {
        std::string what;
        ProblemEntry line;
        bool answer;
        MistakeList mistakes;
    };
    // Without borrowing, 3 - 1 = 2 wholes and 3 - 1 = 2 quarters give "2 2/4": wrong in value and
    // not in lowest terms either.
    ProblemEntry twoMistakes = testing::entry("Ada", first, '-', second, Verdict::kWrong, "2 2/4");
    twoMistakes.mistakes = {Mistake::kNoRegrouping, Mistake::kNotLowestTerms};
    ProblemEntry inReview = testing::entry("Ada", first, '-', second, Verdict::kRight);
    inReview.review = true;
    ProblemEntry secondTry = testing::entry("Ada", first, '-', second, Verdict::kRight);
    secondTry.secondTry = true;
    ProblemEntry olderFormat = testing::entry("Ada", first, '-', second, Verdict::kWrong);
    olderFormat.format = 4;
    olderFormat.mistakes = {Mistake::kNoRegrouping};
    ProblemEntry practised = testing::entry("Ada", first, '-', second, Verdict::kRight);
    practised.practice = true;
    const Case cases[] = {
        {"every mistake, value first",
         twoMistakes,
         true,
         {Mistake::kNoRegrouping, Mistake::kNotLowestTerms}},
        {"a line of format 4, its one mistake", olderFormat, true, {Mistake::kNoRegrouping}},
        {"a practice line counts like any", practised, true, {}},
        {"review is no first answer", inReview, false, {}},
        {"nor a second try", secondTry, false, {}},
        {"nor a reply that is not a number",
         testing::entry("Ada", first, '-', second, Verdict::kNotANumber, "x"),
         false,
         {}},
    };
    for (const Case& c : cases) {
        const auto answer = readBack(c.line);
        ASSERT_EQ(answer.has_value(), c.answer) << c.what;
        if (answer) {
            // The mistakes come from the case, not from the entry, so one lost on the way through
            // the log shows up as a difference.
            const auto expected =
                firstAnswerOf({first, Operation::kSubtract, second}, skillsOf(first, '-', second),
                              c.line.verdict, c.mistakes, {});
            EXPECT_EQ(answer, expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace mixdrill
