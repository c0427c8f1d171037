// The per-problem log's one reader: a line of any format as today's entry.

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "console/ascii.h"
#include "problems/form_mistake.h"
#include "problems/problem.h"
#include "records/log_lines.h"
#include "records/problem_count.h"
#include "records/problem_log.h"

namespace mixdrill {

static_assert(ProblemLogReader::kPadding >= simdjson::SIMDJSON_PADDING);
static_assert(LogLines::kPadding >= ProblemLogReader::kPadding);

namespace {

// The largest operand part a setting allows.
constexpr std::int32_t kLargestPart = ProblemSettings::kHighest;

// Whether a remainder and a denominator up to kLargestPart have no common
// factor, for every pair: looked up, since a line's every operand is checked.
constexpr auto kCoprime = [] {
    constexpr auto kParts = static_cast<std::size_t>(kLargestPart) + 1;
    std::array<std::array<bool, kParts>, kParts> coprime{};
    for (std::int32_t denominator = 1; denominator <= kLargestPart; ++denominator) {
        for (std::int32_t remainder = 0; remainder < denominator; ++remainder) {
            coprime.at(static_cast<std::size_t>(denominator))
                .at(static_cast<std::size_t>(remainder)) = std::gcd(remainder, denominator) == 1;
        }
    }
    return coprime;
}();

bool isOperand(Fraction fraction) {
    return fraction.denominator >= 1 && fraction.denominator <= kLargestPart &&
           fraction.numerator >= 1 && fraction.numerator / fraction.denominator <= kLargestPart &&
           kCoprime[static_cast<std::size_t>(fraction.denominator)]
                   [static_cast<std::size_t>(fraction.numerator % fraction.denominator)];
}

std::optional<std::string> bytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::size_t high = kLowerHexDigits.find(hex[i]);
        const std::size_t low = kLowerHexDigits.find(hex[i + 1]);
        if (high == std::string_view::npos || low == std::string_view::npos) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The fields, each a bit of what a line has shown.
enum Field : unsigned {
    kFormat,
    kLearner,
    kLearnerHex,
    kTestStart,
    kTestId,
    kPlace,
    kNumber,
    kFirst,
    kSign,
    kSecond,
    kProblem,
    kAnswer,
    kReply,
    kReplyHex,
    kVerdict,
    kMistake,
    kMistakes,
    kSeconds,
    kSkills,
    kReview,
    kForMiss,
    kPractice,
    kSecondTry,
    kFieldCount,
};

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "format", "learner",   "learner_hex", "test_start", "test_id",    "place",
    "number", "first",     "sign",        "second",     "problem",    "answer",
    "reply",  "reply_hex", "verdict",     "mistake",    "mistakes",   "seconds",
    "skills", "review",    "for_miss",    "practice",   "second_try",
};
constexpr unsigned bit(Field field) {
    return 1U << field;
}

// Every line has these, and "mistake" before format 5; format 2 has
// "format" and "place" as well, format 3 "for_miss" too, format 4 "test_id",
// and format 5 "mistakes" in place of "mistake", "practice" and "second_try".
constexpr unsigned kRequired = bit(kLearner) | bit(kTestStart) | bit(kNumber) | bit(kFirst) |
                               bit(kSign) | bit(kSecond) | bit(kProblem) | bit(kAnswer) |
                               bit(kReply) | bit(kVerdict) | bit(kSeconds) | bit(kSkills) |
                               bit(kReview);
constexpr unsigned kRequiredInFormat1 = kRequired | bit(kMistake);
constexpr unsigned kRequiredSinceFormat2 = kRequiredInFormat1 | bit(kFormat) | bit(kPlace);
constexpr unsigned kRequiredSinceFormat3 = kRequiredSinceFormat2 | bit(kForMiss);
constexpr unsigned kRequiredInFormat4 = kRequiredSinceFormat3 | bit(kTestId);
constexpr unsigned kRequiredSinceFormat5 =
    (kRequiredInFormat4 & ~bit(kMistake)) | bit(kMistakes) | bit(kPractice) | bit(kSecondTry);

unsigned requiredIn(int format) {
    switch (format) {
        case 1:
            return kRequiredInFormat1;
        case 2:
            return kRequiredSinceFormat2;
        case 3:
            return kRequiredSinceFormat3;
        case 4:
            return kRequiredInFormat4;
        default:
            return kRequiredSinceFormat5;
    }
}

// Lines name their fields in the order the drill writes them: the field
// after the one before, or the one after that, is tried first.
std::optional<Field> fieldNamed(std::string_view name, unsigned likely) {
    for (unsigned field = likely; field < std::min(likely + 2, unsigned{kFieldCount}); ++field) {
        if (kFieldNames[field] == name) {
            return static_cast<Field>(field);
        }
    }
    const auto* const found = std::find(kFieldNames.begin(), kFieldNames.end(), name);
    return found == kFieldNames.end()
               ? std::nullopt
               : std::optional<Field>(static_cast<Field>(found - kFieldNames.begin()));
}

bool takeFraction(std::int64_t numerator, std::int64_t denominator, Fraction& into) {
    if (numerator < 0 || numerator > INT32_MAX || denominator < 0 || denominator > INT32_MAX) {
        return false;
    }
    into = {static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(denominator)};
    return isOperand(into);
}

bool readWhole(simdjson::dom::element value, std::int64_t low, std::int64_t high,
               std::int64_t& into) {
    return value.get_int64().get(into) == simdjson::SUCCESS && into >= low && into <= high;
}

bool readFraction(simdjson::dom::element value, Fraction& into) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS || object.size() != 2) {
        return false;
    }
    // Its two fields in either order, each once.
    std::int64_t numerator = -1;
    std::int64_t denominator = -1;
    for (const simdjson::dom::key_value_pair part : object) {
        std::int64_t* const whole = part.key == "numerator"     ? &numerator
                                    : part.key == "denominator" ? &denominator
                                                                : nullptr;
        if (whole == nullptr || *whole != -1 || !readWhole(part.value, 0, INT32_MAX, *whole)) {
            return false;
        }
    }
    return takeFraction(numerator, denominator, into);
}

template <typename Word>
bool takeWord(std::string_view text, std::optional<Word> (*named)(std::string_view), Word& into) {
    const auto word = named(text);
    if (word) {
        into = *word;
    }
    return word.has_value();
}

template <typename Word>
bool readWord(simdjson::dom::element value, std::optional<Word> (*named)(std::string_view),
              Word& into) {
    std::string_view text;
    return value.get_string().get(text) == simdjson::SUCCESS && takeWord(text, named, into);
}

// A skill as today's lines name it, or as older ones did: "regrouping" for
// borrowing.
std::optional<Skill> skillOfLine(std::string_view word) {
    return word == "regrouping" ? Skill::kBorrowing : skillNamed(word);
}

// A word in a list that this version does not know (a skill or mistake a
// newer version tells apart) is passed over and noted in `unknownWord`:
// whether the line may have it, its format says.
template <typename Word>
bool readWordOfList(simdjson::dom::element value, std::optional<Word> (*named)(std::string_view),
                    std::optional<Word>& into, bool& unknownWord) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) {
        return false;
    }
    into = named(text);
    unknownWord = unknownWord || !into;
    return true;
}

bool readSkills(simdjson::dom::element value, SkillSet& into, bool& unknownWord) {
    simdjson::dom::array tags;
    if (value.get_array().get(tags) != simdjson::SUCCESS) {
        return false;
    }
    for (const simdjson::dom::element tag : tags) {
        std::optional<Skill> skill;
        if (!readWordOfList(tag, skillOfLine, skill, unknownWord)) {
            return false;
        }
        if (skill) {
            into.add(*skill);
        }
    }
    return true;
}

// One mistake, "" for none, as lines before format 5 wrote it.
bool readMistake(simdjson::dom::element value, MistakeList& into) {
    Mistake mistake = Mistake::kNone;
    if (!readWord(value, mistakeNamed, mistake)) {
        return false;
    }
    into.add(mistake);
    return true;
}

// Named mistakes, each once, those of value before those of form.
bool readMistakes(simdjson::dom::element value, MistakeList& into, bool& unknownWord) {
    simdjson::dom::array named;
    if (value.get_array().get(named) != simdjson::SUCCESS) {
        return false;
    }
    for (const simdjson::dom::element word : named) {
        std::optional<Mistake> mistake;
        if (!readWordOfList(word, mistakeNamed, mistake, unknownWord) ||
            (mistake && !into.add(*mistake))) {
            return false;
        }
    }
    return true;
}

bool takeSign(std::string_view text, char& into) {
    if (text != "+" && text != "-") {
        return false;
    }
    into = text.front();
    return true;
}

bool readSign(simdjson::dom::element value, char& into) {
    std::string_view text;
    return value.get_string().get(text) == simdjson::SUCCESS && takeSign(text, into);
}

bool takeSeconds(double seconds, std::int64_t& into) {
    if (!(seconds >= 0) || seconds > 1e12) {
        return false;
    }
    into = std::llround(seconds);
    return true;
}

bool readSeconds(simdjson::dom::element value, std::int64_t& into) {
    // Format 1 wrote whole seconds as 7.0.
    double seconds = 0;
    return value.get_double().get(seconds) == simdjson::SUCCESS && takeSeconds(seconds, into);
}

bool readText(simdjson::dom::element value, std::string_view& into) {
    return value.get_string().get(into) == simdjson::SUCCESS;
}

bool readTestStart(simdjson::dom::element value, std::string_view& into) {
    return readText(value, into) && parseIsoLocalTime(into).has_value();
}

// Exactly 16 lower-case hexadecimal digits.
bool takeTestId(std::string_view text, std::optional<std::uint64_t>& into) {
    if (text.size() != 16) {
        return false;
    }
    std::uint64_t id = 0;
    for (const char c : text) {
        const std::size_t digit = kLowerHexDigits.find(c);
        if (digit == std::string_view::npos) {
            return false;
        }
        id = id << 4U | digit;
    }
    into = id;
    return true;
}

bool readTestId(simdjson::dom::element value, std::optional<std::uint64_t>& into) {
    std::string_view text;
    return readText(value, text) && takeTestId(text, into);
}

// null, or {"test_start","place"}; from format 4 {"test_start","test_id",
// "place"}, its test_id null for a miss on a line that had none.
bool readForMiss(simdjson::dom::element value, int format, ProblemLine& line) {
    if (value.is_null()) {
        line.forMiss = false;
        return true;
    }
    const bool hasTestId = format >= 4;
    // A newer format may say more of the miss than this version knows.
    const std::size_t known = hasTestId ? 3 : 2;
    simdjson::dom::object object;
    // Looked up without the conversion that throws for a missing field.
    simdjson::dom::element start;
    simdjson::dom::element placed;
    simdjson::dom::element id;
    std::int64_t place = 0;
    if (value.get_object().get(object) != simdjson::SUCCESS ||
        (format > ProblemEntry::kFormat ? object.size() < known : object.size() != known) ||
        object["test_start"].get(start) != simdjson::SUCCESS ||
        object["place"].get(placed) != simdjson::SUCCESS ||
        !readTestStart(start, line.forMissTestStart) || !readWhole(placed, 1, INT64_MAX, place)) {
        return false;
    }
    if (hasTestId && (object["test_id"].get(id) != simdjson::SUCCESS ||
                      !(id.is_null() || readTestId(id, line.forMissTestId)))) {
        return false;
    }
    line.forMiss = true;
    line.forMissPlace = place;
    return true;
}

// The skills of problems read before, so that a problem asked again is not
// worked out again: a direct-mapped table keyed by the operands, which a
// line's fractions keep within 14 bits of numerator and 7 of denominator.
class SkillCache {
public:
    SkillSet skillsOf(Fraction first, char sign, Fraction second) {
        const std::uint64_t key = keyOf(first, sign, second);
        Slot& slot = slots_[(key * kScramble) >> (64U - kSlotBits)];
        if (slot.key() != key) {
            slot = {static_cast<std::uint32_t>(key), static_cast<std::uint16_t>(key >> 32U),
                    mixdrill::skillsOf(first, sign, second)};
        }
        return slot.skills;
    }

private:
    // 2^16 slots of 8 bytes: enough for the problems of a class's settings
    // to stay, and few enough to stay in the caches.
    static constexpr unsigned kSlotBits = 16;
    static constexpr std::uint64_t kScramble = 0x9E3779B97F4A7C15U;
    static_assert(kLargestPart < 1 << 7 && (kLargestPart + 1) * kLargestPart < 1 << 14);

    // The key's 43 bits in 48, beside the skills: 8 bytes a slot.
    struct Slot {
        std::uint32_t keyLow = 0;  // no key is 0: a denominator is at least 1
        std::uint16_t keyHigh = 0;
        SkillSet skills;
        std::uint64_t key() const { return std::uint64_t{keyHigh} << 32U | keyLow; }
    };
    static_assert(sizeof(Slot) == sizeof(std::uint64_t));

    static std::uint64_t keyOf(Fraction first, char sign, Fraction second) {
        const auto part = [](Fraction fraction) {
            return static_cast<std::uint64_t>(fraction.numerator) << 7U |
                   static_cast<std::uint64_t>(fraction.denominator);
        };
        return (part(first) << 21U | part(second)) << 1U | (sign == '-' ? 1U : 0U);
    }

    std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

// A field's key as the drill writes it after the field before, `,"name":`,
// in two words and the masks of its bytes among them: every key is at most
// 16 bytes, and the padding past a line's end lets 16 be read anywhere in it.
struct FieldKey {
    std::array<std::uint64_t, 2> words{};
    std::array<std::uint64_t, 2> masks{};
    std::size_t size = 0;
};

constexpr FieldKey keyOf(std::string_view name) {
    std::array<char, 16> bytes{};
    std::array<char, 16> mask{};
    std::size_t size = 0;
    const auto put = [&](char c) {
        bytes.at(size) = c;
        mask.at(size) = static_cast<char>(0xFF);
        ++size;
    };
    put(',');
    put('"');
    for (const char c : name) {
        put(c);
    }
    put('"');
    put(':');
    const auto word = [](const std::array<char, 16>& from, std::size_t at) {
        std::array<char, 8> part{};
        for (std::size_t i = 0; i < part.size(); ++i) {
            part.at(i) = from.at(at + i);
        }
        return std::bit_cast<std::uint64_t>(part);
    };
    return {{word(bytes, 0), word(bytes, 8)}, {word(mask, 0), word(mask, 8)}, size};
}

constexpr auto kFieldKeys = [] {
    std::array<FieldKey, kFieldCount> keys{};
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        keys.at(field) = keyOf(kFieldNames.at(field));
    }
    return keys;
}();

// A line read as the drill writes it, without building its tree: no space
// between tokens, texts of printable ASCII without escapes, whole numbers
// without sign, fraction or exponent. Whatever is not in this shape is
// refused here and read in full instead.
class ExactLine {
public:
    explicit ExactLine(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

    bool literal(std::string_view expected) {
        if (static_cast<std::size_t>(end_ - at_) < expected.size() ||
            std::string_view(at_, expected.size()) != expected) {
            return false;
        }
        at_ += expected.size();
        return true;
    }
    // The same for a literal written in this file, whose compare then takes
    // a few instructions rather than a call.
    template <std::size_t size>
    bool literal(const char (&expected)[size]) {
        constexpr std::size_t kLength = size - 1;  // its NUL aside
        if (static_cast<std::size_t>(end_ - at_) < kLength ||
            std::memcmp(at_, expected, kLength) != 0) {
            return false;
        }
        at_ += kLength;
        return true;
    }

    bool key(const FieldKey& key) {
        if (static_cast<std::size_t>(end_ - at_) < key.size) {
            return false;
        }
        std::array<std::uint64_t, 2> words{};
        std::memcpy(words.data(), at_, sizeof words);
        if ((((words[0] ^ key.words[0]) & key.masks[0]) |
             ((words[1] ^ key.words[1]) & key.masks[1])) != 0) {
            return false;
        }
        at_ += key.size;
        return true;
    }

    bool text(std::string_view& into) {
        if (!literal("\"")) {
            return false;
        }
        const char* const start = at_;
        while (at_ != end_ && *at_ != '"') {
            if (*at_ < ' ' || *at_ > '~' || *at_ == '\\') {
                return false;
            }
            ++at_;
        }
        if (at_ == end_) {
            return false;
        }
        into = {start, static_cast<std::size_t>(at_ - start)};
        ++at_;
        return true;
    }

    // Up to 18 digits, so that it never overflows; no leading zero.
    bool whole(std::int64_t& into) {
        constexpr int kMostDigits = 18;
        const char* const start = at_;
        into = 0;
        while (at_ != end_ && isDigit(*at_) && at_ - start < kMostDigits) {
            into = into * 10 + (*at_ - '0');
            ++at_;
        }
        const std::ptrdiff_t digits = at_ - start;
        return digits > 0 && !(digits > 1 && *start == '0') && at_ != end_ &&
               (*at_ == ',' || *at_ == '}' || *at_ == ']');
    }

    bool boolean(bool& into) {
        into = literal("true");
        return into || literal("false");
    }

    // A list of texts, each taken by `take`.
    template <typename Take>
    bool texts(Take take) {
        if (!literal("[")) {
            return false;
        }
        if (literal("]")) {
            return true;
        }
        do {
            std::string_view item;
            if (!text(item) || !take(item)) {
                return false;
            }
        } while (literal(","));
        return literal("]");
    }

    bool fraction(Fraction& into) {
        std::int64_t numerator = 0;
        std::int64_t denominator = 0;
        return literal(R"({"numerator":)") && whole(numerator) && literal(R"(,"denominator":)") &&
               whole(denominator) && literal("}") && takeFraction(numerator, denominator, into);
    }

    bool ended() const { return at_ == end_; }

private:
    const char* at_;
    const char* end_;
};

}  // namespace

ProblemEntry ProblemLine::entry() const {
    return {format,
            std::string(learner),
            std::string(testStart),
            testId,
            place,
            number,
            first,
            sign,
            second,
            std::string(problem),
            std::string(answer),
            std::string(reply),
            verdict,
            mistakes,
            seconds,
            skills,
            review,
            forMiss ? std::optional<LineReference>(
                          LineReference{std::string(forMissTestStart), forMissPlace, forMissTestId})
                    : std::nullopt,
            practice,
            secondTry};
}

namespace {

// What a test's fingerprint is taken of: the learner's length and bytes,
// the start, and the identity, if any.
void testBytes(std::string_view learner, std::string_view testStart,
               std::optional<std::uint64_t> testId, std::string& into) {
    const auto append = [&into](const auto& value) {
        into.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    into.clear();
    append(learner.size());
    into.append(learner).append(testStart);
    append(testId.has_value());
    append(testId.value_or(0));
}

}  // namespace

std::uint64_t testKeyOf(std::string_view learner, std::string_view testStart,
                        std::optional<std::uint64_t> testId) {
    std::string bytes;
    testBytes(learner, testStart, testId, bytes);
    return std::hash<std::string_view>{}(bytes);
}

struct ProblemLogReader::Parser {
    simdjson::dom::parser json;
    ProblemLine line;
    std::string learnerBytes;  // a name or reply given in hexadecimal, decoded
    std::string replyBytes;
    simdjson::dom::element forMissValue;  // its shape depends on the format
    bool unknownWord = false;             // a skill or mistake of a newer version
    SkillCache skills;
    // The last test start read and its time: a test's lines come together.
    std::string lastStart;
    LocalTime lastStarted;
    // The line's test and the last one's, as their fingerprint is worked
    // out: the learner's length and bytes, the start, and the identity.
    std::string test;
    std::string lastTest;
    std::uint64_t lastTestKey = 0;

    void takeTestKey();

    bool readStart(simdjson::dom::element value);
    bool takeStart(std::string_view text);
    bool readExactly(std::string_view whole);
    bool readExactField(Field field, ExactLine& text);
    bool readInFull(std::string_view text);

    bool readField(Field field, simdjson::dom::element value);
    bool takeHex(simdjson::dom::element value, std::string& bytes, std::string_view& into);
};

bool ProblemLogReader::Parser::takeHex(simdjson::dom::element value, std::string& bytes,
                                       std::string_view& into) {
    std::string_view hex;
    if (!readText(value, hex)) {
        return false;
    }
    auto decoded = bytesOf(hex);
    if (!decoded) {
        return false;
    }
    bytes = std::move(*decoded);
    into = bytes;
    return true;
}

bool ProblemLogReader::Parser::readStart(simdjson::dom::element value) {
    std::string_view text;
    return readText(value, text) && takeStart(text);
}

bool ProblemLogReader::Parser::takeStart(std::string_view text) {
    line.testStart = text;
    if (line.testStart != lastStart || lastStart.empty()) {
        const auto started = parseIsoLocalTime(line.testStart);
        if (!started) {
            return false;
        }
        lastStart = line.testStart;
        lastStarted = *started;
    }
    line.started = lastStarted;
    return true;
}

bool ProblemLogReader::Parser::readField(Field field, simdjson::dom::element value) {
    std::int64_t whole = 0;
    switch (field) {
        case kFormat:
            // A version past this one's is read for the fields it knows.
            if (!readWhole(value, 2, INT32_MAX, whole)) {
                return false;
            }
            line.format = static_cast<int>(whole);
            return true;
        case kTestId:
            return readTestId(value, line.testId);
        case kPlace:
            if (!readWhole(value, 1, INT64_MAX, whole)) {
                return false;
            }
            line.place = whole;
            return true;
        case kNumber:
            if (!readWhole(value, 1, kMostProblemsInATest, whole)) {
                return false;
            }
            line.number = static_cast<int>(whole);
            return true;
        case kTestStart:
            return readStart(value);
        case kLearner:
            // A name in hexadecimal has been or will be taken instead.
            return line.learner.data() == learnerBytes.data() || readText(value, line.learner);
        case kLearnerHex:
            return takeHex(value, learnerBytes, line.learner);
        case kReply:
            return line.reply.data() == replyBytes.data() || readText(value, line.reply);
        case kReplyHex:
            return takeHex(value, replyBytes, line.reply);
        case kFirst:
            return readFraction(value, line.first);
        case kSecond:
            return readFraction(value, line.second);
        case kSign:
            return readSign(value, line.sign);
        case kProblem:
            return readText(value, line.problem);
        case kAnswer:
            return readText(value, line.answer);
        case kVerdict:
            return readWord(value, verdictNamed, line.verdict);
        case kMistake:
            return readMistake(value, line.mistakes);
        case kMistakes:
            return readMistakes(value, line.mistakes, unknownWord);
        case kSeconds:
            return readSeconds(value, line.seconds);
        case kSkills:
            return readSkills(value, line.skills, unknownWord);
        case kReview:
            return value.get_bool().get(line.review) == simdjson::SUCCESS;
        case kPractice:
            return value.get_bool().get(line.practice) == simdjson::SUCCESS;
        case kSecondTry:
            return value.get_bool().get(line.secondTry) == simdjson::SUCCESS;
        case kForMiss:
            // Read once every field is, so that the format is known.
            forMissValue = value;
            return true;
        case kFieldCount:
            break;
    }
    return false;
}

bool ProblemLogReader::Parser::readExactField(Field field, ExactLine& text) {
    std::string_view word;
    std::int64_t whole = 0;
    switch (field) {
        case kTestId:
            return text.text(word) && takeTestId(word, line.testId);
        case kPlace:
            if (!text.whole(whole) || whole < 1) {
                return false;
            }
            line.place = whole;
            return true;
        case kNumber:
            if (!text.whole(whole) || whole < 1 || whole > kMostProblemsInATest) {
                return false;
            }
            line.number = static_cast<int>(whole);
            return true;
        case kTestStart:
            return text.text(word) && takeStart(word);
        case kLearner:
            return text.text(line.learner);
        case kReply:
            return text.text(line.reply);
        case kFirst:
            return text.fraction(line.first);
        case kSecond:
            return text.fraction(line.second);
        case kSign:
            return text.text(word) && takeSign(word, line.sign);
        case kProblem:
            return text.text(line.problem);
        case kAnswer:
            return text.text(line.answer);
        case kVerdict:
            return text.text(word) && takeWord(word, verdictNamed, line.verdict);
        case kMistake: {
            Mistake mistake = Mistake::kNone;
            if (!text.text(word) || !takeWord(word, mistakeNamed, mistake)) {
                return false;
            }
            line.mistakes.add(mistake);
            return true;
        }
        case kMistakes:
            return text.texts([this](std::string_view named) {
                Mistake mistake = Mistake::kNone;
                return takeWord(named, mistakeNamed, mistake) && line.mistakes.add(mistake);
            });
        case kSeconds:
            return text.whole(whole) && takeSeconds(static_cast<double>(whole), line.seconds);
        case kSkills:
            return text.texts([this](std::string_view named) {
                Skill skill{};
                if (!takeWord(named, skillOfLine, skill)) {
                    return false;
                }
                line.skills.add(skill);
                return true;
            });
        case kReview:
            return text.boolean(line.review);
        case kPractice:
            return text.boolean(line.practice);
        case kSecondTry:
            return text.boolean(line.secondTry);
        case kForMiss:
            line.forMiss = false;
            return text.literal("null");
        case kFormat:
        case kLearnerHex:
        case kReplyHex:
        case kFieldCount:
            break;
    }
    return false;
}

// A line of format 2 or later in exactly the drill's shape: its format's
// fields in their order, each once, a miss it stands for null.
bool ProblemLogReader::Parser::readExactly(std::string_view whole) {
    ExactLine text(whole);
    std::int64_t format = 0;
    if (!text.literal(R"({"format":)") || !text.whole(format) || format < 2 ||
        format > ProblemEntry::kFormat) {
        return false;
    }
    line = ProblemLine{};
    line.format = static_cast<int>(format);
    const unsigned required = requiredIn(line.format);
    for (unsigned field = kLearner; field < kFieldCount; ++field) {
        if ((required & (1U << field)) != 0 &&
            !(text.key(kFieldKeys.at(field)) && readExactField(static_cast<Field>(field), text))) {
            return false;
        }
    }
    return text.literal("}") && text.ended();
}

void ProblemLogReader::Parser::takeTestKey() {
    testBytes(line.learner, line.testStart, line.testId, test);
    if (test != lastTest) {
        lastTest.swap(test);
        lastTestKey = std::hash<std::string_view>{}(lastTest);
    }
    line.testKey = lastTestKey;
}

ProblemLogReader::ProblemLogReader() : parser_(std::make_unique<Parser>()) {}

ProblemLogReader::~ProblemLogReader() = default;

const ProblemLine* ProblemLogReader::read(std::string_view line, std::size_t readable) {
    if (const ProblemLine* whole = readEntry(line, readable)) {
        return whole;
    }
    // A drill that may append to the log but not read it cannot see that the
    // log ends mid-line: its entry then follows a fragment on the same line.
    const std::size_t glued = line.find(R"({"format":)", 1);
    if (glued == std::string_view::npos || readable < glued) {
        return nullptr;
    }
    return readEntry(line.substr(glued), readable - glued);
}

namespace {

// What an older line means, said as today's lines say it, once, here.
void bringToTodaysShape(ProblemLine& line, SkillCache& skills) {
    // Lines written before the drill told wrong forms apart say only "right
    // value wrong form": the kind is worked out from the reply and problem.
    // A line of format 5 names every form the drill could tell (none for a
    // reply not read whole).
    if (line.format < 5 && line.verdict == Verdict::kRightValueWrongForm && line.mistakes.empty()) {
        line.mistakes.add(formMistake(line.reply, exactResult(line.first, line.sign, line.second)));
        line.formNamedOnReading = true;
    }
    line.answersMissByNumbers = line.format < 3;
    // Tagged anew from the operands, so that a line written before the
    // skills were told apart as now reads with today's skills.
    line.skills = skills.skillsOf(line.first, line.sign, line.second);
}

}  // namespace

bool ProblemLogReader::Parser::readInFull(std::string_view text) {
    simdjson::dom::object object;
    if (json.parse(text.data(), text.size(), false).get_object().get(object) != simdjson::SUCCESS) {
        return false;
    }
    line = ProblemLine{};
    learnerBytes.clear();
    replyBytes.clear();
    forMissValue = {};
    unknownWord = false;
    unsigned seen = 0;
    unsigned likely = 0;
    bool unknownSeen = false;
    for (const simdjson::dom::key_value_pair field : object) {
        const auto known = fieldNamed(field.key, likely);
        if (!known) {
            unknownSeen = true;  // whether it may be passed over, the format says
            continue;
        }
        // Each field once.
        if ((seen & bit(*known)) != 0 || !readField(*known, field.value)) {
            return false;
        }
        seen |= bit(*known);
        likely = *known + 1;
    }
    // Each format has its own fields and words, no fewer and none of a later
    // one; a line of a newer format than this version knows has today's, and
    // may have more that this version passes over.
    if ((unknownSeen || unknownWord) && line.format <= ProblemEntry::kFormat) {
        return false;
    }
    const unsigned required = requiredIn(line.format);
    const unsigned allowed = required | bit(kLearnerHex) | bit(kReplyHex);
    return (seen & required) == required && (seen & ~allowed) == 0 &&
           ((seen & bit(kForMiss)) == 0 || readForMiss(forMissValue, line.format, line));
}

const ProblemLine* ProblemLogReader::readEntry(std::string_view line, std::size_t readable) {
    Parser& parser = *parser_;
    if (readable < line.size() + kPadding) {
        return nullptr;
    }
    if (!parser.readExactly(line) && !parser.readInFull(line)) {
        return nullptr;
    }
    bringToTodaysShape(parser.line, parser.skills);
    parser.takeTestKey();
    ProblemLine& read = parser.line;
    if (read.place) {
        read.placeInTest = *read.place;
    } else {
        std::string test(read.learner);
        test += '\0';
        test += read.testStart;
        read.placeInTest = ++placesCounted_[test];
    }
    return &read;
}

std::optional<ProblemEntry> parseProblemEntry(std::string_view line) {
    std::string padded(line);
    padded.resize(line.size() + ProblemLogReader::kPadding);
    ProblemLogReader reader;
    const ProblemLine* read = reader.read({padded.data(), line.size()}, padded.size());
    return read != nullptr ? std::optional<ProblemEntry>(read->entry()) : std::nullopt;
}

}  // namespace mixdrill
