// The pictures in the working and the hints: extra lines only, each right
// after the sentence that names its numbers, so that the words read alone
// (by a screen reader, say) are the same as without pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "quiz/explanation.h"
#include "quiz/hint.h"

namespace mixdrill {
namespace {

// A bar, a count of wholes, the number a picture shows when its last bar
// leaves it no room, or the sentence for too many parts; never a line of the
// words, which start with a letter or are an equation.
bool isPictureLine(const std::string& line) {
    if (!line.starts_with("    ")) {
        return false;
    }
    const std::string drawn = line.substr(4);
    const std::size_t digits = drawn.find_first_not_of("0123456789");
    const std::string after = digits == std::string::npos ? "" : drawn.substr(digits);
    const bool count = digits > 0 && (after.starts_with(" wholes  (") || after == " wholes and" ||
                                      after.starts_with(" whole  (") || after == " whole and");
    return drawn.starts_with('|') || count ||
           (drawn.starts_with('(') &&
            (drawn.ends_with("too many parts to draw.)") || drawn.ends_with(" in all)")));
}

// The text without its picture lines; every line fits 80 columns.
std::string wordsOnly(const std::string& text, int& pictureLines) {
    std::istringstream lines(text);
    std::string words;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80U) << line;
        if (isPictureLine(line)) {
            ++pictureLines;
        } else {
            words += line + "\n";
        }
    }
    return words;
}

TEST(TeachingPicturesTest, PicturesAddLinesAndChangeNoWord) {
    int pictureLines = 0;
    for (const ProblemSettings& settings :
         {ProblemSettings{1, 10, Operations::kBoth, false, {}},
          ProblemSettings{1, 30, Operations::kSubtractOnly, false, {}}}) {
        RandomSource random;
        random.seed(2026);
        ProblemGenerator generator(random, settings);
        Problem problem = generator.next();
        for (int i = 0; i < 200; ++i, problem = generator.next()) {
            const std::string answer(answerText(problem));
            const std::string other = answer.starts_with('-') ? answer.substr(1) : "-" + answer;
            for (const std::string& reply : {std::string("0"), other, answer + "0"}) {
                const ReplyAnalysis analysis =
                    analyseReply(problem, reply, CutShortReplies::kAskedAgain);
                if (analysis.verdict == Verdict::kRight) {
                    continue;
                }
                const std::string plain = explanationText(problem, analysis);
                const std::string drawn = explanationText(problem, analysis, Pictures::kPlain);
                EXPECT_EQ(wordsOnly(drawn, pictureLines), plain) << drawn;
                const auto hint = hintText(problem, analysis);
                if (hint) {
                    EXPECT_EQ(
                        wordsOnly(*hintText(problem, analysis, Pictures::kPlain), pictureLines),
                        *hint);
                }
            }
        }
    }
    EXPECT_GT(pictureLines, 1000);
}

TEST(TeachingPicturesTest, EachPictureFollowsTheSentenceThatSaysTheSame) {
    // Every picture in full: given room, the working draws all it names.
    const Problem problem = problemOf({13, 4}, '-', {3, 2});
    const std::string text = workingText(problem, Pictures::kPlain, 100);
    const std::string whole = "    |###############################################|  1\n";
    EXPECT_NE(text.find("1 1/2 =\n    1 2/4.\n" + whole + whole + whole +
                        "    |###########|...........|...........|...........|  1/4  (3 1/4 in "
                        "all)\n" +
                        whole +
                        "    |#######################|.......................|  1/2  (1 1/2 in "
                        "all)\n" +
                        whole +
                        "    |###########|###########|...........|...........|  2/4  (1 2/4 in "
                        "all)\n    1/4 is smaller than 2/4"),
              std::string::npos)
        << text;
    // The borrowed whole, broken into quarters.
    EXPECT_NE(text.find("3 1/4 =\n    2 5/4.\n" + whole + whole +
                        "    |###########|###########|###########|###########|  4/4\n"
                        "    |###########|...........|...........|...........|  1/4  (2 5/4 in "
                        "all)\n    Take away"),
              std::string::npos)
        << text;
    // The result after the last sentence, which names it.
    EXPECT_TRUE(text.ends_with(
        "1 3/4.\n" + whole +
        "    |###########|###########|###########|...........|  3/4  (1 3/4 in all)\n\n"))
        << text;
}

// Where one number's picture ends and the next begins: a count alone names
// its number, with no "and" left hanging into the next number's bars.
TEST(TeachingPicturesTest, EachNumberDrawnIsKeptApartFromTheNext) {
    const std::string whole = "    |###############################################|  1\n";
    // 8 - 3 1/3: the hint says 8 has no fraction part, and so does its picture.
    const Problem borrow = problemOf({8, 1}, '-', {10, 3});
    const auto hint = hintText(borrow, analyseReply(borrow, "5 1/3", CutShortReplies::kAskedAgain),
                               Pictures::kPlain);
    ASSERT_TRUE(hint.has_value());
    EXPECT_NE(hint->find("first.\n    8 wholes  (8 in all)\n"
                         "    |###############|...............|...............|  1/3\n"
                         "    Try once more.\n"),
              std::string::npos)
        << *hint;
    // 4 + 1 2/5 answered below zero: both numbers drawn in the hint.
    const Problem sum = problemOf({4, 1}, '+', {7, 5});
    const auto signHint =
        hintText(sum, analyseReply(sum, "-5 2/5", CutShortReplies::kAskedAgain), Pictures::kPlain);
    ASSERT_TRUE(signHint.has_value());
    // One picture: the whole of 1 2/5 as long as its fifths.
    EXPECT_NE(signHint->find("    4 wholes  (4 in all)\n"
                             "    |############################################|  1\n"
                             "    |########|########|........|........|........|  2/5  (1 "
                             "2/5 in all)\n"),
              std::string::npos)
        << *signHint;
    // 6 as 6/1 and as 48/8: the same count, told apart by its number.
    const Problem sixAnd = problemOf({6, 1}, '+', {7, 8});
    const std::string working = explanationText(
        sixAnd, analyseReply(sixAnd, "13/9", CutShortReplies::kAskedAgain), Pictures::kPlain);
    EXPECT_NE(working.find("    6 wholes  (6/1 in all)\n    6 wholes  (48/8 in all)\n"),
              std::string::npos)
        << working;
}

// Every number the working names is drawn where the manual says: two whole
// numbers and their sum; the number taken away when a whole first number
// is borrowed from; three wholes as bars, since only more are counted.
TEST(TeachingPicturesTest, TheWorkingDrawsWholeNumbersAndWhatIsTakenAway) {
    const std::string whole = "    |###############################################|  1\n";
    struct Case {
        Fraction first;
        char sign;
        Fraction second;
        std::string reply;
        std::string drawn;
    };
    const std::string one = whole.substr(0, whole.size() - 1);
    const Case cases[] = {
        {{5, 1},
         '+',
         {1, 1},
         "7",
         "    5 + 1 = 6.\n    5 wholes  (5 in all)\n" + one +
             "  (1 in all)\n    6 wholes  (6 in all)\n\n"},
        {{2, 1},
         '-',
         {1, 1},
         "3",
         "    2 - 1 = 1.\n" + whole + one + "  (2 in all)\n" + one + "  (1 in all)\n" + one +
             "  (1 in all)\n\n"},
        {{1, 1},
         '-',
         {2, 3},
         "1 2/3",
         "= 3/3.\n    |###############|###############|###############|  3/3  (3/3 in "
         "all)\n    |###############|###############|...............|  2/3\n    Take away"},
        {{4, 1},
         '-',
         {1, 3},
         "4 1/3",
         "= 3 3/3.\n" + whole + whole + whole +
             "    |###############|###############|###############|  3/3  (3 3/3 in all)\n"
             "    |###############|...............|...............|  1/3\n    Take away"},
    };
    for (const Case& c : cases) {
        const Problem problem = problemOf(c.first, c.sign, c.second);
        const std::string text =
            explanationText(problem, analyseReply(problem, c.reply, CutShortReplies::kAskedAgain),
                            Pictures::kPlain);
        EXPECT_NE(text.find(c.drawn), std::string::npos) << text;
    }
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Replies a learner might type: the common mistakes, worked from the
// operands, and a few that are simply wrong.
std::vector<std::string> likelyReplies(const Problem& problem) {
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    const bool adding = problem.operation == Operation::kAdd;
    const auto combined = [adding](std::int64_t x, std::int64_t y) {
        return adding ? x + y : x - y;
    };
    const MixedParts first = mixedParts(a);
    const MixedParts second = mixedParts(b);
    const std::string answer(answerText(problem));
    std::vector<std::string> replies = {
        "0",
        answer.starts_with('-') ? answer.substr(1) : "-" + answer,
        answer + "0",
        std::to_string(combined(a.numerator, b.numerator)) + "/" +
            std::to_string(combined(a.denominator, b.denominator)),
        std::to_string(combined(a.numerator, b.numerator)) + "/" + std::to_string(a.denominator),
        std::to_string(combined(a.numerator, b.numerator)) + "/" + std::to_string(b.denominator),
        std::to_string(combined(first.whole, second.whole)),
        std::to_string(combined(first.whole, second.whole)) + " " +
            std::to_string(combined(first.fraction.numerator, second.fraction.numerator)) + "/" +
            std::to_string(combined(first.fraction.denominator, second.fraction.denominator))};
    if (!adding && first.fraction.numerator * second.fraction.denominator <
                       second.fraction.numerator * first.fraction.denominator) {
        Fraction gap{second.fraction.numerator * first.fraction.denominator -
                         first.fraction.numerator * second.fraction.denominator,
                     first.fraction.denominator * second.fraction.denominator};
        reduceFraction(gap.numerator, gap.denominator);
        replies.push_back(std::to_string(first.whole - second.whole) + " " + fractionText(gap));
        replies.push_back(std::to_string(first.whole - second.whole) + " " +
                          fractionText(second.fraction));
    }
    return replies;
}

// The feedback to one reply, with every option, is at most 20 lines: the
// verdict line ("Sorry ...", "Not yet ...", "That is right this time ...")
// and the blank after it, then the hint or the explanation, so that the
// problem stays on a screen of 24 lines. Pictures are shortened or left out
// to fit, never the words.
TEST(TeachingPicturesTest, TheFeedbackToAReplyFitsTwentyLines) {
    constexpr std::size_t kVerdictLines = 2;
    constexpr std::size_t kMost = 20;
    // 4/9 + 3 1/2 answered 11/11 took 25 lines.
    const Problem long4 = problemOf({4, 9}, '+', {7, 2});
    const std::string said = explanationText(
        long4, analyseReply(long4, "11/11", CutShortReplies::kAskedAgain), Pictures::kBlocks);
    EXPECT_LE(kVerdictLines + lineCount(said), kMost) << said;
    EXPECT_NE(said.find("\u2588"), std::string::npos) << said;

    std::size_t feedbacks = 0;
    std::size_t withPictures = 0;
    for (const ProblemSettings& settings :
         {ProblemSettings{1, 10, Operations::kBoth, false, {}},
          ProblemSettings{1, 30, Operations::kSubtractOnly, false, {}},
          ProblemSettings{1, 99, Operations::kBoth, false, {}}}) {
        RandomSource random;
        random.seed(11);
        ProblemGenerator generator(random, settings);
        Problem problem = generator.next();
        for (int i = 0; i < 300; ++i, problem = generator.next()) {
            for (const std::string& reply : likelyReplies(problem)) {
                const ReplyAnalysis analysis =
                    analyseReply(problem, reply, CutShortReplies::kAskedAgain);
                if (analysis.verdict == Verdict::kRight) {
                    continue;
                }
                std::vector<std::string> texts = {
                    explanationText(problem, analysis, Pictures::kPlain),
                    workingText(problem, Pictures::kPlain)};
                if (const auto hint = hintText(problem, analysis, Pictures::kPlain)) {
                    texts.push_back(*hint);
                }
                for (const std::string& text : texts) {
                    EXPECT_LE(kVerdictLines + lineCount(text), kMost)
                        << problemText(problem) << " answered " << reply << "\n"
                        << text;
                    ++feedbacks;
                    withPictures += text.find("    |") != std::string::npos ? 1 : 0;
                }
            }
        }
    }
    // Most feedback still draws something.
    EXPECT_GT(withPictures, feedbacks / 2) << withPictures << " of " << feedbacks;
}

// A result below zero is not drawn: the working's last line is its sentence.
TEST(TeachingPicturesTest, AResultBelowZeroIsSaidNotDrawn) {
    const Problem problem = problemOf({1, 2}, '-', {2, 3});
    const std::string text = explanationText(
        problem, analyseReply(problem, "1/6", CutShortReplies::kAskedAgain), Pictures::kPlain);
    EXPECT_NE(text.find("    |"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("-1/6.\n\n")) << text;
}

}  // namespace
}  // namespace mixdrill
