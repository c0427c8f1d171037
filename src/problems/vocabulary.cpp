/*
 * Pairs each verdict, mistake and skill with a fixed word and looks them up both ways. Each kind
 * has one table, searched by wordIn for the word and by valueIn for the value, so a changed row
 * changes both directions together. The words are views of string literals and stay valid for the
 * whole run.
 */
#include "problems/vocabulary.h"

#include <algorithm>

#include "console/translation.h"

namespace mixdrill {
namespace {

template <typename Value>
struct Word {
    Value value;
    std::string_view word;
};

constexpr std::array<Word<Verdict>, 5> kVerdicts = {{
    {Verdict::kRight, "right"},
    {Verdict::kRightValueWrongForm, "right value wrong form"},
    {Verdict::kWrong, "wrong"},
    {Verdict::kNotANumber, "not a number"},
    {Verdict::kCutShort, "cut short"},
}};

// More rows than kMistakeCount do not compile, but fewer do, and leave rows at the end with a zero
// value and a default word. A new mistake therefore needs its row and the count changed together;
// kSkills works the same way with kSkillCount.
constexpr std::array<Word<Mistake>, kMistakeCount> kMistakes = {{
    {Mistake::kNone, ""},
    {Mistake::kPartsSeparately, N_("parts added or subtracted separately")},
    {Mistake::kWholePartsOnly, N_("whole parts only")},
    {Mistake::kNoCommonDenominator, N_("no common denominator")},
    {Mistake::kNoRegrouping, N_("no regrouping")},
    {Mistake::kWrongSign, N_("wrong sign")},
    {Mistake::kTopsNotRewritten, N_("tops not rewritten")},
    {Mistake::kNotLowestTerms, N_("not in lowest terms")},
    {Mistake::kImproperFraction, N_("improper fraction")},
    {Mistake::kWholeAsFraction, N_("whole number as a fraction")},
}};

constexpr std::array<Word<Skill>, kSkillCount> kSkills = {{
    {Skill::kLikeDenominators, N_("like denominators")},
    {Skill::kUnlikeDenominators, N_("unlike denominators")},
    {Skill::kBorrowing, N_("borrowing")},
    {Skill::kCarrying, N_("carrying")},
    {Skill::kNegativeResult, N_("negative result")},
    {Skill::kWholeNumberOperand, N_("whole-number operand")},
    {Skill::kWholeNumberResult, N_("whole-number result")},
    {Skill::kLowestTerms, N_("writing answers in lowest terms")},
}};

// A value without a row gives an empty view rather than an error.
template <typename Value, std::size_t Size>
std::string_view wordIn(const std::array<Word<Value>, Size>& words, Value value) {
    const auto found = std::find_if(words.begin(), words.end(), [value](const Word<Value>& word) {
        return word.value == value;
    });
    return found == words.end() ? std::string_view() : found->word;
}

// The text must match exactly, so "Wrong" does not find "wrong". The first match wins, so two rows
// of one table must not share a word, or the second could not be read back.
template <typename Value, std::size_t Size>
std::optional<Value> valueIn(const std::array<Word<Value>, Size>& words, std::string_view text) {
    const auto found = std::find_if(words.begin(), words.end(),
                                    [text](const Word<Value>& word) { return word.word == text; });
    return found == words.end() ? std::nullopt : std::optional<Value>(found->value);
}

}  // namespace

std::string_view wordOf(Verdict verdict) {
    return wordIn(kVerdicts, verdict);
}
std::string_view wordOf(Mistake mistake) {
    return wordIn(kMistakes, mistake);
}
std::string_view wordOf(Skill skill) {
    return wordIn(kSkills, skill);
}
// The ways back need a name for each kind, since overloads cannot differ by return type alone as
// wordOf's differ by argument.
std::optional<Verdict> verdictNamed(std::string_view word) {
    return valueIn(kVerdicts, word);
}
std::optional<Mistake> mistakeNamed(std::string_view word) {
    return valueIn(kMistakes, word);
}
std::optional<Skill> skillNamed(std::string_view word) {
    return valueIn(kSkills, word);
}

}  // namespace mixdrill
