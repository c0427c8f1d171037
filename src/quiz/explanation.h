#pragma once

#include <string>
#include <string_view>

#include "problems/problem.h"
#include "problems/reply_analysis.h"
#include "quiz/bar_picture.h"

namespace mixdrill {

// The answer as the drill writes it when it explains, and on a worksheet:
// a mixed number, or 0 (where the standard drill writes 0/1).
std::string answerWords(const Problem& problem);

// What the drill says after a wrong reply when it explains: a sentence or
// two on what went wrong, in words a ten-year-old can follow, then the
// working: by borrowing where the mistake was not to borrow, else through
// fractions. Each line is indented; a blank line closes it. With pictures,
// the steps that rewrite, borrow or end at the answer are each followed by
// the bar models of the numbers they name, fitted to kMostTeachingLines.
std::string explanationText(const Problem& problem, const ReplyAnalysis& analysis,
                            Pictures pictures = Pictures::kNone);

// The working alone, as explanationText shows it: by the method of the
// problem's kind (see Method), whatever the reply, so that the hint, the
// working and the pictures teach one method. Its pictures are fitted to at
// most `mostLines` lines (illustratedText).
std::string workingText(const Problem& problem, Pictures pictures = Pictures::kNone,
                        std::size_t mostLines = kMostTeachingLines);

// For a reply of the right value in the wrong form, after the verdict line:
// why it is not right, and the answer in the form asked for (the first
// sentence of its explanation).
std::string wrongFormReasonText(const Problem& problem, const ReplyAnalysis& analysis);

// How a mixed number is typed, for a reply that could not be read as one,
// with examples that are not the problem's answer.
std::string howToTypeText(const Problem& problem);

// For a fraction typed with 0 as its bottom number: that it is not a
// number, and how a mixed number is typed.
std::string zeroBottomText(const Problem& problem, const ReplyAnalysis& analysis);

// For a reply judged kCutShort: what was read of it, or that a decimal has
// the right value, and how to write the form asked.
std::string cutShortText(const Problem& problem, const ReplyAnalysis& analysis,
                         std::string_view reply);

}  // namespace mixdrill
