/*
 * Turns a problem entry into one line of JSON and back, and replays a log of such lines to find
 * the problems a learner still has to practise. A reply that is not valid UTF-8 is written twice,
 * once readable and once in hexadecimal, so that parsing can restore its exact bytes. The replay
 * takes lines in file order and passes over those that do not parse, so its result depends on
 * entries having been appended oldest first.
 */
#include "records/problem_log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace mixdrill {
namespace {

// Kept in the order written, so that a line reads as the format says.
using json = nlohmann::ordered_json;

json fractionJson(Fraction fraction) {
    return {{"numerator", fraction.numerator}, {"denominator", fraction.denominator}};
}

Fraction fractionFrom(const json& value) {
    return {value.at("numerator").get<std::int32_t>(), value.at("denominator").get<std::int32_t>()};
}

// Relies on dump's default strict handling, which throws type_error on a bad UTF-8 sequence; the
// text it makes is thrown away.
bool isValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string hexOf(std::string_view bytes) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside kHex;
        // unsigned, 0xE9 gives 14 and 9, so "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

// Undoes hexOf: "e9" gives 14 * 16 + 9 = 233. An odd length or any character outside 0-9 and a-f,
// capitals included, yields nothing; empty text yields empty bytes.
std::optional<std::string> bytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace

// The dump escapes control characters, so a newline inside a reply cannot split the entry over two
// lines.
std::string formatProblemEntry(const ProblemEntry& entry) {
    json line = {
        {problem_log::kLearner, entry.learner},
        {problem_log::kTestStart, entry.testStart},
        {"number", entry.number},
        {"first", fractionJson(entry.first)},
        {"sign", std::string(1, entry.sign)},
        {"second", fractionJson(entry.second)},
        {problem_log::kProblem, entry.problem},
        {"answer", entry.answer},
        {"reply", entry.reply},
        {problem_log::kVerdict, entry.verdict},
        {problem_log::kMistake, entry.mistake},
        {"seconds", entry.seconds},
        {problem_log::kSkills, entry.skills},
        {problem_log::kReview, entry.review},
    };
    if (!isValidUtf8(entry.reply)) {
        line["reply_hex"] = hexOf(entry.reply);
    }
    // Names and replies are any bytes the learner typed.
    return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<ProblemEntry> parseProblemEntry(std::string_view line) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so is turned away below.
    const json value = json::parse(line, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    // A missing field makes at() throw and a wrong type makes get() throw; both end in the catch,
    // so no half-filled entry gets out.
    try {
        ProblemEntry entry;
        entry.learner = value.at(problem_log::kLearner).get<std::string>();
        entry.testStart = value.at(problem_log::kTestStart).get<std::string>();
        entry.number = value.at("number").get<int>();
        entry.first = fractionFrom(value.at("first"));
        const auto sign = value.at("sign").get<std::string>();
        entry.sign = sign == "-" ? '-' : '+';
        entry.second = fractionFrom(value.at("second"));
        entry.problem = value.at(problem_log::kProblem).get<std::string>();
        entry.answer = value.at("answer").get<std::string>();
        entry.reply = value.at("reply").get<std::string>();
        // The exact bytes take the place of the readable reply, in which bad bytes were replaced.
        // Hexadecimal that does not decode rejects the whole line.
        if (value.contains("reply_hex")) {
            const auto bytes = bytesOf(value.at("reply_hex").get<std::string>());
            if (!bytes) {
                return std::nullopt;
            }
            entry.reply = *bytes;
        }
        entry.verdict = value.at(problem_log::kVerdict).get<std::string>();
        entry.mistake = value.at(problem_log::kMistake).get<std::string>();
        entry.seconds = value.at("seconds").get<double>();
        entry.skills = value.at(problem_log::kSkills).get<std::vector<std::string>>();
        entry.review = value.at(problem_log::kReview).get<bool>();
        if (sign != "+" && sign != "-") {
            return std::nullopt;
        }
        return entry;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::vector<MissedProblem> problemsToReview(const std::filesystem::path& path,
                                            std::string_view learner) {
    struct Pending {
        MissedProblem problem;
        // Right answers since the latest miss; a new miss starts again from 0.
        int rightSince = 0;
    };
    constexpr int kRightToMaster = 2;
    std::vector<Pending> pending;
    // A log that cannot be opened yields no lines, and so an empty list.
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        const auto entry = parseProblemEntry(line);
        // A reply that was not a number neither adds a miss nor disturbs the count of right
        // answers.
        if (!entry || entry->learner != learner || entry->verdict == "not a number") {
            continue;
        }
        const MissedProblem problem{entry->first, entry->sign, entry->second};
        auto found = std::find_if(pending.begin(), pending.end(),
                                  [&](const Pending& p) { return p.problem == problem; });
        // Any other verdict counts as a miss, a right value in the wrong form included. Missing A,
        // B, then A again leaves B, A.
        if (entry->verdict != "right") {
            if (found != pending.end()) {
                pending.erase(found);  // missed again: it goes to the back
            }
            pending.push_back({problem, 0});
        } else if (found != pending.end() && ++found->rightSince >= kRightToMaster) {
            // The second right answer since the miss drops the problem; a later miss would add it
            // afresh.
            pending.erase(found);
        }
    }
    std::vector<MissedProblem> problems;
    problems.reserve(pending.size());
    for (const Pending& p : pending) {
        problems.push_back(p.problem);
    }
    return problems;
}

}  // namespace mixdrill
