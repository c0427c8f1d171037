#include "records/problem_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_entry.h"
#include "problems/problem.h"

namespace mixdrill {
namespace {

using testing::entry;

SkillSet skills(std::initializer_list<Skill> list) {
    SkillSet set;
    for (const Skill skill : list) {
        set.add(skill);
    }
    return set;
}

// What the one reader makes of a line that has no padding of its own.
const ProblemLine* readLine(ProblemLogReader& reader, const std::string& line,
                            std::string& buffer) {
    buffer = line;
    buffer.resize(line.size() + ProblemLogReader::kPadding);
    return reader.read({buffer.data(), line.size()}, buffer.size());
}

TEST(ProblemLogTest, WhatIsWrittenReadsBackTheSame) {
    std::vector<ProblemEntry> cases = {
        entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRight),
        entry("Ada", {1, 4}, '-', {5, 1}, Verdict::kWrong, "  -1 1/4 and more"),
        entry("Zo\xC3\xAB \"q\" \\ \t\x7F", {3, 2}, '+', {2, 3}, Verdict::kNotANumber,
              std::string("\xFF\xFE\x01 3\0 4", 8)),
        entry("Zo\xEB", {99, 1}, '-', {9899, 99}, Verdict::kRightValueWrongForm, "Zo\xEB"),
        entry("", {1, 99}, '+', {1, 1}, Verdict::kWrong, ""),
    };
    cases[1].review = true;
    cases[1].number = 2;
    cases[1].place = 14;
    cases[1].forMiss = LineReference{"2026-12-14T19:30:00+05:30", 4, 0xFFFFFFFFFFFFFFFFU};
    // A miss on a line older than format 4, which had no identity.
    cases[2].forMiss = LineReference{"2026-12-01T08:00:00-03:00", 1, {}};
    cases[3].testId = 0;
    // As format 3 wrote it: no "test_id".
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong));
    cases.back().format = 3;
    cases.back().testId.reset();
    cases.back().forMiss = LineReference{"2026-12-01T08:00:00-03:00", 1, {}};
    // As format 2 wrote it: no "for_miss" either.
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong));
    cases.back().format = 2;
    cases.back().testId.reset();
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kCutShort, "1,5"));
    for (const Mistake mistake :
         {Mistake::kPartsSeparately, Mistake::kNoCommonDenominator, Mistake::kNoRegrouping,
          Mistake::kWrongSign, Mistake::kNotLowestTerms, Mistake::kImproperFraction,
          Mistake::kWholeAsFraction}) {
        cases.push_back(entry("Ben", {7, 10}, '+', {5, 4}, Verdict::kWrong));
        cases.back().mistakes = {mistake};
    }
    // Every mistake a reply shows, value first; none at all.
    cases.push_back(entry("Ben", {4, 7}, '-', {9, 7}, Verdict::kWrong, "10/14"));
    cases.back().mistakes = {Mistake::kWrongSign, Mistake::kNotLowestTerms};
    cases.push_back(entry("Ben", {4, 7}, '-', {9, 7}, Verdict::kWrong, "3"));
    cases.back().mistakes = {};
    cases.back().practice = true;
    cases.push_back(entry("Ben", {4, 7}, '-', {9, 7}, Verdict::kRight, "-5/7"));
    cases.back().secondTry = true;
    // As format 4 wrote a mistake: one string.
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong));
    cases.back().format = 4;
    ProblemLogReader reader;
    std::string buffer;
    for (const ProblemEntry& written : cases) {
        const std::string line = formatProblemEntry(written);
        ASSERT_TRUE(line.ends_with("}\n")) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_EQ(parseProblemEntry(line), written) << line;
        const ProblemLine* read = readLine(reader, line.substr(0, line.size() - 1), buffer);
        ASSERT_NE(read, nullptr) << line;
        EXPECT_EQ(read->entry(), written) << line;
        EXPECT_EQ(read->started.isoText(), "2026-12-14T19:30:00") << line;
    }
}

// A line of a newer format than this version's reads as far as this version
// knows it: today's fields, whatever else it holds, and its format as written
// so that a program can say who wrote it.
TEST(ProblemLogTest, ReadsWhatItKnowsOfANewerFormat) {
    ProblemEntry written = entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong, "1 1/6");
    written.mistakes = {Mistake::kWrongSign, Mistake::kNotLowestTerms};
    written.forMiss = LineReference{"2026-12-01T08:00:00-03:00", 2, 0x5be0c3a1f29d4e87U};
    written.practice = true;
    std::string today = formatProblemEntry(written);
    today.pop_back();
    const auto replaced = [](std::string line, const std::string& from, const std::string& to) {
        const std::size_t at = line.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? std::string() : line.replace(at, from.size(), to);
    };
    const std::string newer = replaced(today, R"("format":5)", R"("format":6)");
    struct Case {
        std::string line;
        bool read;
    };
    const Case cases[] = {
        {newer, true},
        {replaced(newer, R"(,"review")", R"(,"check":{"due":"2026-12-17"},"review")"), true},
        {replaced(newer, R"("second_try":false)", R"("second_try":false,"hearts":[1,2])"), true},
        {replaced(replaced(newer, R"("format":6)", R"("format":2147483647)"), R"("place":2})",
                  R"("place":2,"day":3})"),
         true},
        // What this version knows must be as it knows it, and all there.
        {replaced(newer, R"(,"practice":true)", ""), false},
        {replaced(newer, R"("sign":"-")", R"("sign":"x")"), false},
        {replaced(newer, R"("mistakes":["wrong sign","not in lowest terms"])",
                  R"("mistake":"wrong sign")"),
         false},
        {replaced(newer, R"("format":6)", R"("format":6.5)"), false},
    };
    ProblemLogReader reader;
    std::string buffer;
    for (const Case& one : cases) {
        const ProblemLine* read = readLine(reader, one.line, buffer);
        ASSERT_EQ(read != nullptr, one.read) << one.line;
        if (read != nullptr) {
            EXPECT_TRUE(isNewerFormat(read->format)) << one.line;
            ProblemEntry known = read->entry();
            EXPECT_EQ(known.format, read->format);
            known.format = ProblemEntry::kFormat;
            EXPECT_EQ(known, written) << one.line;
        }
    }
    EXPECT_FALSE(isNewerFormat(parseProblemEntry(today)->format));
}

// What a drill that may append but not read leaves when the log ended
// mid-line: the entry is read, the fragment before it is not.
TEST(ProblemLogTest, FindsAnEntryGluedToAFragment) {
    const ProblemEntry written = entry("Zed", {3, 2}, '+', {2, 3}, Verdict::kRight);
    std::string line = formatProblemEntry(written);
    line.pop_back();
    EXPECT_EQ(parseProblemEntry(R"({"format":2,"learner":"Ada","test_st)" + line), written);
    EXPECT_EQ(parseProblemEntry("junk" + line), written);
    EXPECT_EQ(parseProblemEntry(R"({"format":2,"learner":"Ada","test_st)"), std::nullopt);
}

TEST(ProblemLogTest, ReadsLinesOfTheFirstFormat) {
    // As the drill wrote them before the format had a version: no place,
    // seconds as 7.0, the exact bytes of a reply at the end.
    const std::string line =
        R"({"learner":"Zo\u00eb","test_start":"2026-12-06T09:00:00+00:00","number":1,)"
        R"("first":{"numerator":2,"denominator":5},"sign":"-","second":{"numerator":2,)"
        R"("denominator":9},"problem":"2/5  -  2/9","answer":"8/45","reply":"8/4\ufffd",)"
        R"("verdict":"wrong","mistake":"","seconds":7.0,"skills":["unlike denominators"],)"
        R"("review":false,"reply_hex":"382f34e9"})";
    const auto read = parseProblemEntry(line);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->format, 1);
    EXPECT_EQ(read->learner, "Zo\xC3\xAB");
    EXPECT_EQ(read->place, std::nullopt);
    EXPECT_EQ(read->seconds, 7);
    EXPECT_EQ(read->reply, "8/4\xE9");
    EXPECT_EQ(read->verdict, Verdict::kWrong);
    EXPECT_EQ(read->skills, skills({Skill::kUnlikeDenominators}));
}

// A line's skills are read from its operands, as the drill tags them
// today, whatever the line says: older lines called borrowing
// "regrouping", gave it to additions that carry no whole and to
// differences with no whole to borrow from, and gave a whole-number
// operand like or unlike denominators.
TEST(ProblemLogTest, ReadsEveryLinesSkillsFromItsOperands) {
    struct Case {
        std::string operands;
        std::string skillsWritten;
        SkillSet skillsRead;
    };
    const Case cases[] = {
        {R"("first":{"numerator":13,"denominator":4},"sign":"-","second":{"numerator":7,)"
         R"("denominator":4})",
         R"(["like denominators","regrouping"])",
         skills({Skill::kLikeDenominators, Skill::kBorrowing})},
        {R"("first":{"numerator":1,"denominator":10},"sign":"-","second":{"numerator":5,)"
         R"("denominator":6})",
         R"(["unlike denominators","regrouping","negative result"])",
         skills({Skill::kUnlikeDenominators, Skill::kNegativeResult})},
        {R"("first":{"numerator":3,"denominator":4},"sign":"+","second":{"numerator":1,)"
         R"("denominator":2})",
         R"(["unlike denominators"])", skills({Skill::kUnlikeDenominators, Skill::kCarrying})},
        {R"("first":{"numerator":7,"denominator":8},"sign":"+","second":{"numerator":1,)"
         R"("denominator":1})",
         R"(["unlike denominators","whole-number operand"])", skills({Skill::kWholeNumberOperand})},
    };
    for (const auto& [operands, written, read] : cases) {
        const std::string line =
            R"({"learner":"Ada","test_start":"2026-12-06T09:00:00+00:00","number":1,)" + operands +
            R"(,"problem":"x","answer":"1","reply":"1","verdict":"wrong","mistake":"",)"
            R"("seconds":7,"skills":)" +
            written + R"(,"review":false})";
        const auto entry = parseProblemEntry(line);
        ASSERT_TRUE(entry.has_value()) << line;
        EXPECT_EQ(entry->skills, read) << line;
    }
}

// Older lines said only "right value wrong form": the reader names the form
// as the drill does today, and leaves a named one, or one of no name, alone.
TEST(ProblemLogTest, NamesTheWrongFormAnOlderLineLeftUnnamed) {
    struct Case {
        std::string reply;
        Mistake written;
        Mistake read;
    };
    // 1 1/2 + 2/3 = 2 1/6
    const Case cases[] = {
        {"13/6", Mistake::kNone, Mistake::kImproperFraction},
        {"2 2/12", Mistake::kNone, Mistake::kNotLowestTerms},
        {"-13/-6", Mistake::kNone, Mistake::kNone},
        {"13/6", Mistake::kNotLowestTerms, Mistake::kNotLowestTerms},
    };
    for (const auto& c : cases) {
        ProblemEntry written =
            entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRightValueWrongForm, c.reply);
        written.format = 4;
        written.mistakes = {c.written};
        const auto read = parseProblemEntry(formatProblemEntry(written));
        ASSERT_TRUE(read.has_value()) << c.reply;
        EXPECT_EQ(read->mistakes, MistakeList{c.read}) << c.reply;
        // Format 5 names what the drill could tell, and nothing else.
        written.format = 5;
        EXPECT_EQ(parseProblemEntry(formatProblemEntry(written))->mistakes, written.mistakes)
            << c.reply;
    }
    // A whole answer: 3/7 + 1 4/7 = 2.
    ProblemEntry whole = entry("Ada", {3, 7}, '+', {11, 7}, Verdict::kRightValueWrongForm, "2/1");
    whole.format = 4;
    EXPECT_EQ(parseProblemEntry(formatProblemEntry(whole))->mistakes,
              MistakeList{Mistake::kWholeAsFraction});
}

// Before format 5 a line named one mistake, or "" for none: it reads as a
// list of one, or none. Format 5 lists them.
TEST(ProblemLogTest, ReadsAnOlderLinesMistakeAsAListOfOne) {
    ProblemEntry older = entry("Ada", {4, 7}, '-', {9, 7}, Verdict::kWrong, "5/7");
    older.format = 4;
    older.mistakes = {Mistake::kWrongSign};
    const std::string line = formatProblemEntry(older);
    EXPECT_NE(line.find(R"(,"mistake":"wrong sign",)"), std::string::npos) << line;
    EXPECT_EQ(line.find("practice"), std::string::npos) << line;
    EXPECT_EQ(parseProblemEntry(line)->mistakes, MistakeList{Mistake::kWrongSign});
    // A field of a later format makes no line of an earlier one.
    std::string withPractice = line;
    withPractice.insert(withPractice.rfind('}'), R"(,"practice":false)");
    EXPECT_EQ(parseProblemEntry(withPractice), std::nullopt) << withPractice;
    older.mistakes = {};
    const std::string none = formatProblemEntry(older);
    EXPECT_NE(none.find(R"(,"mistake":"",)"), std::string::npos) << none;
    EXPECT_TRUE(parseProblemEntry(none)->mistakes.empty());

    ProblemEntry today = entry("Ada", {4, 7}, '-', {9, 7}, Verdict::kWrong, "10/14");
    today.mistakes = {Mistake::kWrongSign, Mistake::kNotLowestTerms};
    today.secondTry = true;
    const std::string listed = formatProblemEntry(today);
    EXPECT_NE(listed.find(R"(,"verdict":"wrong","mistakes":["wrong sign","not in lowest terms"],)"
                          R"("seconds":12,)"),
              std::string::npos)
        << listed;
    EXPECT_TRUE(listed.ends_with(R"(,"for_miss":null,"practice":false,"second_try":true})"
                                 "\n"))
        << listed;
}

// Each case breaks one thing in a good line; the reader must pass over it,
// since the drill would compute with it (a zero denominator divides by
// zero; a huge numerator overflows).
TEST(ProblemLogTest, PassesOverLinesThatAreNotValidForTheDrill) {
    const std::string good = formatProblemEntry(entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRight));
    ASSERT_TRUE(parseProblemEntry(good).has_value());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = good.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? std::string()
                                       : good.substr(0, at) + to + good.substr(at + from.size());
    };
    const std::string first = R"("first":{"numerator":3,"denominator":2})";
    const std::string broken[] = {
        replaced(first, R"("first":{"numerator":1,"denominator":0})"),
        replaced(first, R"("first":{"numerator":2147483647,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"denominator":100})"),
        replaced(first, R"("first":{"numerator":2,"denominator":4})"),
        replaced(first, R"("first":{"numerator":-3,"denominator":2})"),
        replaced(first, R"("first":{"numerator":0,"denominator":2})"),
        replaced(first, R"("first":{"numerator":100,"denominator":1})"),
        replaced(first, R"("first":{"numerator":1.5,"denominator":2})"),
        replaced(first, R"("first":{"numerator":1e400,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"denominator":2,"x":1})"),
        replaced(first, R"("first":[3,2])"),
        replaced(first, R"("first":{"top":3,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"bottom":2})"),
        replaced(R"("sign":"+")", R"("sign":"*")"),
        replaced(R"("verdict":"right")", R"("verdict":"nearly")"),
        replaced(R"("mistakes":[])", R"("mistakes":["a new one"])"),
        replaced(R"("mistakes":[])", R"("mistakes":[""])"),
        replaced(R"("mistakes":[])", R"("mistakes":"")"),
        replaced(R"("mistakes":[])", R"("mistakes":["wrong sign","wrong sign"])"),
        // Mistakes of value come before those of form.
        replaced(R"("mistakes":[])", R"("mistakes":["not in lowest terms","wrong sign"])"),
        replaced(R"("mistakes":[])", R"("mistake":"")"),
        replaced(R"("mistakes":[])", R"("mistakes":[],"mistake":"")"),
        replaced(R"(,"practice":false)", ""),
        replaced(R"(,"second_try":false)", ""),
        replaced(R"("practice":false)", R"("practice":0)"),
        replaced(R"("second_try":false)", R"("second_try":"no")"),
        replaced(R"("carrying")", R"("carrying","juggling")"),
        // A field this version has no name for belongs to a newer format.
        replaced(R"(,"review":false)", R"(,"review":false,"hearts":3)"),
        replaced(R"("format":5)", R"("format":4)"),  // "mistakes" needs format 5
        replaced(R"("format":5)", R"("format":3)"),  // "test_id" needs format 4
        replaced(R"("format":5)", R"("format":2)"),  // "for_miss" needs format 3
        replaced(R"("format":5,)", ""),              // a place needs a format that has one
        replaced(R"(,"for_miss":null)", ""),
        replaced(R"(,"test_id":"5be0c3a1f29d4e87")", ""),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e8")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e870")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5BE0C3A1F29D4E87")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e8g")"),
        replaced(R"("5be0c3a1f29d4e87")", R"(6620287146373565063)"),
        replaced(R"("5be0c3a1f29d4e87")", R"(null)"),
        // In format 4 the miss's test_id is there, a string or null.
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":"x",)"
                 R"("place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null,)"
                 R"("place":1,"x":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"yesterday","test_id":null,"place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null,)"
                 R"("place":0})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null})"),
        replaced(R"("for_miss":null)", R"("for_miss":4)"),
        replaced(R"("place":3,)", ""),
        replaced(R"("place":3)", R"("place":0)"),
        replaced(R"("number":3)", R"("number":0)"),
        replaced(R"("number":3)", R"("number":101)"),
        replaced(R"("seconds":12)", R"("seconds":-1)"),
        replaced(R"("test_start":"2026-12-14T19:30:00+05:30")", R"("test_start":"yesterday")"),
        replaced(R"("test_start":"2026-12-14T19:30:00+05:30")",
                 R"("test_start":"2026-02-31T19:30:00+05:30")"),
        replaced(R"("reply":"1")", R"("reply":"1","reply_hex":"3")"),
        replaced(R"("learner":"Ada")", R"("learner":"Ada","learner_hex":"zz")"),
        replaced(R"("learner":"Ada")", R"("learner":"Ada","learner":"Ben")"),
        replaced(R"("learner":"Ada")", R"("pupil":"Ada")"),
        replaced(R"("learner":"Ada")", R"("learner":7)"),
        replaced(R"("review":false)", R"("review":0)"),
        replaced(R"(,"review":false)", ""),
        "",
        "[]",
        "{not json",
        good.substr(0, good.size() / 2),
    };
    for (const std::string& line : broken) {
        EXPECT_EQ(parseProblemEntry(line), std::nullopt) << line;
        // And as the log's lines reach the reader, without their newline.
        if (!line.empty() && line.back() == '\n') {
            EXPECT_EQ(parseProblemEntry(line.substr(0, line.size() - 1)), std::nullopt) << line;
        }
    }
}

// A line as the drill writes it is read without its tree; the same line
// spelled any other way JSON allows reads the same, and one a character off
// the drill's shape is refused as a whole.
TEST(ProblemLogTest, ReadsALineSpelledAnyWayJsonAllowsAsTheDrillsOwn) {
    std::string good = formatProblemEntry(entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRight));
    ASSERT_EQ(good.back(), '\n');
    good.pop_back();
    const auto written = parseProblemEntry(good);
    ASSERT_TRUE(written.has_value());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = good.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? std::string()
                                       : good.substr(0, at) + to + good.substr(at + from.size());
    };
    const std::string same[] = {
        replaced(R"("learner":"Ada")", R"("learner" : "\u0041da")"),
        replaced(R"("learner":"Ada",)", "").insert(1, R"("learner":"Ada",)"),
        replaced(R"("first":{"numerator":3,"denominator":2})",
                 R"("first":{"denominator":2,"numerator":3})"),
        replaced(R"("seconds":12)", R"("seconds":12.0)"),
        replaced(R"("seconds":12)", R"("seconds":1.2e1)"),
        replaced(R"("review":false)", R"("review": false)"),
        replaced(R"("for_miss":null)", R"("for_miss":null )"),
        " " + good,
        good + "\n",
    };
    for (const std::string& line : same) {
        EXPECT_EQ(parseProblemEntry(line), written) << line;
    }
    const std::string refused[] = {
        replaced(R"("place":3)", R"("place":03)"),
        replaced(R"("place":3)", R"("place":3000000000000000000000)"),
        replaced(R"("number":3)", R"("number":-3)"),
        replaced(R"("learner":"Ada")", R"("learner":"Ada\")"),
        replaced(R"("review":false)", R"("review":fals)"),
        replaced(R"("mistakes":[])", R"("mistakes":[,])"),
        replaced(R"("skills":[)", R"("skills":[,)"),
        good + "}",
        good + "x",
    };
    for (const std::string& line : refused) {
        EXPECT_EQ(parseProblemEntry(line), std::nullopt) << line;
    }
}

}  // namespace
}  // namespace mixdrill
