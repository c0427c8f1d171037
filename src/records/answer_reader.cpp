/*
 * Turns one JSON log line into views of the fields a summary reads, keeping one parser and one
 * AnswerView for the reader's whole life. read() parses the line, then fills the view field by
 * field and stops at the first one missing or of another type. The caller learns of that only
 * through the null result, as the view may then be half filled.
 */
#include "records/answer_reader.h"

#include <simdjson.h>

#include "records/problem_log.h"

namespace mixdrill {

static_assert(AnswerReader::kPadding >= simdjson::SIMDJSON_PADDING);

// The DOM reader picks the fastest code for the processor it runs on.
struct AnswerReader::Parser {
    // Owns the decoded strings the views point into, so each parse ends the life of the earlier
    // ones.
    simdjson::dom::parser json;
};

namespace {

bool readText(simdjson::dom::object line, const char* field, std::string_view& into) {
    return line[field].get_string().get(into) == simdjson::SUCCESS;
}

// Appends without clearing, so read() empties the list first; an empty array is a valid answer
// with no skills.
bool readSkills(simdjson::dom::object line, std::vector<std::string_view>& skills) {
    simdjson::dom::array tags;
    if (line[problem_log::kSkills].get_array().get(tags) != simdjson::SUCCESS) {
        return false;
    }
    for (const simdjson::dom::element tag : tags) {
        std::string_view text;
        if (tag.get_string().get(text) != simdjson::SUCCESS) {
            return false;
        }
        skills.push_back(text);
    }
    return true;
}

}  // namespace

AnswerReader::AnswerReader() : parser_(std::make_unique<Parser>()) {}

AnswerReader::~AnswerReader() = default;

const AnswerView* AnswerReader::read(std::string_view line, std::size_t readable) {
    view_.skills.clear();
    simdjson::dom::object object;
    // The length is checked before parsing because `false` tells simdjson not to make a padded
    // copy: it looks past the line's end in the caller's memory. A 100-byte line needs `readable`
    // to be at least 164.
    if (readable < line.size() + kPadding ||
        parser_->json.parse(line.data(), line.size(), false).get_object().get(object) !=
            simdjson::SUCCESS) {
        return nullptr;
    }
    const bool whole =
        readText(object, problem_log::kLearner, view_.learner) &&
        readText(object, problem_log::kTestStart, view_.testStart) &&
        readText(object, problem_log::kProblem, view_.problem) &&
        readText(object, problem_log::kVerdict, view_.verdict) &&
        readText(object, problem_log::kMistake, view_.mistake) &&
        readSkills(object, view_.skills) &&
        object[problem_log::kReview].get_bool().get(view_.review) == simdjson::SUCCESS;
    return whole ? &view_ : nullptr;
}

}  // namespace mixdrill
