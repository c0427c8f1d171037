#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace mixdrill {

// The words the drill judges and describes answers with. Each kind is an
// enum here, with its words in vocabulary.cpp alone: the logs store the
// words, and everything else compares the enums.

// How a reply was judged. A reply that is not a number, or that the reader
// would cut short, is not judged at all when the drill explains: it is
// asked again, and is never a first answer.
enum class Verdict { kRight, kRightValueWrongForm, kWrong, kNotANumber, kCutShort };

// Whether a reply of this verdict tells how the learner does on its
// problem: one that is not a number, or that the reader would cut short,
// does not.
constexpr bool isAnswer(Verdict verdict) {
    return verdict != Verdict::kNotANumber && verdict != Verdict::kCutShort;
}

// The common mistakes a wrong reply can be told apart by, from its value,
// and the ways a reply with the right value can be in the wrong form.
enum class Mistake {
    kNone,
    kPartsSeparately,      // numerators and denominators added or subtracted apart
    kWholePartsOnly,       // the fraction parts left out
    kNoCommonDenominator,  // numerators combined over a denominator left as it was
    kNoRegrouping,         // the smaller fraction part taken from the larger
    kWrongSign,            // the right size with the wrong sign
    kTopsNotRewritten,     // the bottoms made the same, the tops left as they were
    kNotLowestTerms,       // the right value, its fraction part not reduced
    kImproperFraction,     // the right value, its fraction part 1 or more
    kWholeAsFraction,      // the right whole number, written with a fraction part
};

// What a problem exercises, and, last, what every answer of the right value
// exercises: writing it in lowest terms.
enum class Skill {
    kLikeDenominators,    // two fractions over the same bottom number
    kUnlikeDenominators,  // two fractions over different ones
    kBorrowing,           // a difference that takes a whole from the first number
    kCarrying,            // a sum whose fraction parts make a whole or more
    kNegativeResult,
    kWholeNumberOperand,
    kWholeNumberResult,
    kLowestTerms,
};
inline constexpr std::size_t kSkillCount = 8;
inline constexpr std::size_t kMistakeCount = 10;  // kNone included

// Whether the mistake is one of form: the right value written in the wrong
// form (or a wrong value written so), rather than a wrong value.
constexpr bool isFormMistake(Mistake mistake) {
    return mistake == Mistake::kNotLowestTerms || mistake == Mistake::kImproperFraction ||
           mistake == Mistake::kWholeAsFraction;
}

// The mistakes one reply shows, each once, in the order they are told: its
// mistakes of value first, then of form. It holds no kNone.
class MistakeList {
public:
    MistakeList() = default;
    MistakeList(std::initializer_list<Mistake> mistakes) {
        for (const Mistake mistake : mistakes) {
            add(mistake);
        }
    }

    // Adds the mistake in its place; false, and nothing added, for kNone, a
    // mistake already there, or one of value after one of form.
    bool add(Mistake mistake) {
        if (mistake == Mistake::kNone || has(mistake) ||
            (!isFormMistake(mistake) && size_ > 0 && isFormMistake(items_[size_ - 1]))) {
            return false;
        }
        items_[size_++] = mistake;
        return true;
    }
    bool has(Mistake mistake) const { return std::find(begin(), end(), mistake) != end(); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const Mistake* begin() const { return items_.data(); }
    const Mistake* end() const { return items_.data() + size_; }

    friend bool operator==(const MistakeList& a, const MistakeList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<Mistake, kMistakeCount - 1> items_{};
    std::uint8_t size_ = 0;
};

// A set of skills, in the order of the enum.
class SkillSet {
public:
    void add(Skill skill) { bits_ |= bitOf(skill); }
    bool has(Skill skill) const { return (bits_ & bitOf(skill)) != 0; }
    bool empty() const { return bits_ == 0; }

    friend bool operator==(SkillSet, SkillSet) = default;

private:
    static std::uint8_t bitOf(Skill skill) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(skill));
    }
    std::uint8_t bits_ = 0;
};

// Every skill, in the order of the enum.
inline constexpr std::array<Skill, kSkillCount> kAllSkills = {
    Skill::kLikeDenominators,  Skill::kUnlikeDenominators, Skill::kBorrowing,
    Skill::kCarrying,          Skill::kNegativeResult,     Skill::kWholeNumberOperand,
    Skill::kWholeNumberResult, Skill::kLowestTerms,
};

// The words of each value, and back. A word that names none gives nothing.
// kNone's word is "".
std::string_view wordOf(Verdict verdict);
std::string_view wordOf(Mistake mistake);
std::string_view wordOf(Skill skill);
std::optional<Verdict> verdictNamed(std::string_view word);
std::optional<Mistake> mistakeNamed(std::string_view word);
std::optional<Skill> skillNamed(std::string_view word);

}  // namespace mixdrill
