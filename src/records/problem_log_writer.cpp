// The per-problem log's writer: an entry as the line of the format it names.
// It needs nothing of the JSON reader's library, so that a drill that only
// writes the log never loads it (src/records/json_library.cpp).

#include "console/ascii.h"
#include "console/utf8.h"
#include "records/problem_log.h"

namespace mixdrill {

namespace {

// Appends the text in quotes, escaping only what JSON demands. Bytes from 0x20 up pass through
// unchanged, so the caller must hand over valid UTF-8; appendTextField checks that before it
// calls.
void appendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative: it would pass for a control
        // character below 0x20 and index the digits out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kLowerHexDigits[byte >> 4];
            out += kLowerHexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The length of the valid UTF-8 character at the start of `bytes`, or 0
// when it does not begin with one (a stray or missing continuation, an
// overlong form, a surrogate or a code point past U+10FFFF).
std::size_t validCharacterLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0 || length > bytes.size()) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if (!isUtf8Continuation(static_cast<unsigned char>(bytes[at]))) {
            return 0;
        }
    }
    if (length > 2) {
        // The second byte's range that keeps each lead's code points neither
        // overlong, nor surrogates, nor past U+10FFFF.
        const auto second = static_cast<unsigned char>(bytes[1]);
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = validCharacterLength(bytes.substr(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// The text with U+FFFD in place of each byte that is not part of a valid
// UTF-8 character.
std::string validUtf8(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = validCharacterLength(bytes.substr(at));
        if (length > 0) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return text;
}

// Two lower-case digits a byte, high half first, so 0xE9 becomes "e9". The reader's bytesOf takes
// only this form.
std::string hexOf(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kLowerHexDigits[byte >> 4];
        hex += kLowerHexDigits[byte & 0xF];
    }
    return hex;
}

// "name":"text", and "name_hex":"…" after it when the text is not UTF-8.
void appendTextField(std::string& out, std::string_view name, std::string_view bytes) {
    out += ",\"";
    out += name;
    out += "\":";
    if (isValidUtf8(bytes)) {
        appendJsonString(out, bytes);
        return;
    }
    appendJsonString(out, validUtf8(bytes));
    out += ",\"";
    out += name;
    out += "_hex\":\"";
    out += hexOf(bytes);
    out += '"';
}

// Like the other field writers, begins with a comma, so it can never write the first field of an
// object.
void appendNumberField(std::string& out, std::string_view name, std::int64_t value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

// Fills the digits from the right, four bits at a time, leaving leading zeros in place: 42 gives
// "000000000000002a". The reader refuses any length but 16.
std::string testIdText(std::uint64_t id) {
    std::string text(16, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, id >>= 4U) {
        *digit = kLowerHexDigits[id & 0xFU];
    }
    return text;
}

namespace {

// The null is for a reference to a miss without an id; a line's own missing id is left out by
// formatProblemEntry, since the reader takes no null there.
void appendTestIdField(std::string& out, std::optional<std::uint64_t> id) {
    out += ",\"test_id\":";
    out += id ? '"' + testIdText(*id) + '"' : "null";
}

void appendFractionField(std::string& out, std::string_view name, Fraction fraction) {
    out += ",\"";
    out += name;
    out += "\":{\"numerator\":" + std::to_string(fraction.numerator) +
           ",\"denominator\":" + std::to_string(fraction.denominator) + "}";
}

void appendSkillsField(std::string& out, SkillSet skills) {
    out += ",\"skills\":[";
    bool first = true;
    // Going through kAllSkills rather than the set gives equal sets the same text.
    for (const Skill skill : kAllSkills) {
        if (skills.has(skill)) {
            out += first ? "" : ",";
            appendJsonString(out, wordOf(skill));
            first = false;
        }
    }
    out += ']';
}

// From format 5 every mistake, as a list; before, the first one alone.
void appendMistakesField(std::string& out, int format, const MistakeList& mistakes) {
    // An empty list becomes "", which the reader takes as no mistake; mistakes after the first are
    // dropped in these formats.
    if (format < 5) {
        appendTextField(out, "mistake", mistakes.empty() ? "" : wordOf(*mistakes.begin()));
        return;
    }
    out += ",\"mistakes\":[";
    for (const Mistake* mistake = mistakes.begin(); mistake != mistakes.end(); ++mistake) {
        out += mistake == mistakes.begin() ? "" : ",";
        appendJsonString(out, wordOf(*mistake));
    }
    out += ']';
}

void appendFlagField(std::string& out, std::string_view name, bool flag) {
    out += ",\"";
    out += name;
    out += flag ? "\":true" : "\":false";
}

void appendForMissField(std::string& out, int format, const std::optional<LineReference>& miss) {
    out += ",\"for_miss\":";
    if (!miss) {
        out += "null";
        return;
    }
    out += "{\"test_start\":";
    appendJsonString(out, miss->testStart);
    // The reader counts the members of this object: exactly two before format 4 and three from it,
    // so the id is written even when null.
    if (format >= 4) {
        appendTestIdField(out, miss->testId);
    }
    out += ",\"place\":" + std::to_string(miss->place) + "}";
}

}  // namespace

// "format" must come first: the reader searches for its opening text to find an entry that follows
// a fragment on the same line.
std::string formatProblemEntry(const ProblemEntry& entry) {
    std::string line = "{\"format\":" + std::to_string(entry.format);
    appendTextField(line, "learner", entry.learner);
    appendTextField(line, "test_start", entry.testStart);
    // The reader requires an id from format 4 and refuses one before it, so the entry has to hold
    // what its format asks for.
    if (entry.testId) {
        appendTestIdField(line, entry.testId);
    }
    if (entry.place) {
        appendNumberField(line, "place", *entry.place);
    }
    appendNumberField(line, "number", entry.number);
    appendFractionField(line, "first", entry.first);
    line += ",\"sign\":";
    appendJsonString(line, std::string(1, entry.sign));
    appendFractionField(line, "second", entry.second);
    appendTextField(line, "problem", entry.problem);
    appendTextField(line, "answer", entry.answer);
    appendTextField(line, "reply", entry.reply);
    appendTextField(line, "verdict", wordOf(entry.verdict));
    appendMistakesField(line, entry.format, entry.mistakes);
    appendNumberField(line, "seconds", entry.seconds);
    appendSkillsField(line, entry.skills);
    appendFlagField(line, "review", entry.review);
    // A field of a later format makes the reader refuse the whole line, hence the checks on the
    // format here and below.
    if (entry.format >= 3) {
        appendForMissField(line, entry.format, entry.forMiss);
    }
    if (entry.format >= 5) {
        appendFlagField(line, "practice", entry.practice);
        appendFlagField(line, "second_try", entry.secondTry);
    }
    return line + "}\n";
}

}  // namespace mixdrill
