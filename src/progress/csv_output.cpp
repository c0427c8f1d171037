#include "progress/csv_output.h"

#include <string>
#include <string_view>

#include "records/record_format.h"

namespace mixdrill {
namespace {

// A spreadsheet takes a cell that starts with one of these as a formula.
bool startsFormula(char c) {
    return std::string_view("=+-@\t\r").find(c) != std::string_view::npos;
}

// Where a spreadsheet may start a new cell or row inside a field: one that
// splits on semicolons or tabs, as many locales do, may not honour the quotes
// that only a comma reader expects.
bool startsCell(char c) {
    return std::string_view(";\t\r\n").find(c) != std::string_view::npos;
}

// A text field as RFC 4180 has it: quoted when it holds a comma, a quote, a
// line break, a semicolon or a tab (or starts or ends with a blank, which
// some readers trim), with each quote doubled. Wherever a cell could start
// with text that a spreadsheet would run as a formula, a leading apostrophe
// makes it show as the text it is. A NUL, which spreadsheets drop (and with
// it the apostrophe's place at the start), is written as U+FFFD.
std::string csvField(std::string_view raw) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string field;
    bool cellStart = true;
    for (const char c : raw) {
        if (c == '\0') {
            field += kReplacement;
            cellStart = false;
            continue;
        }
        if (cellStart && startsFormula(c)) {
            field += '\'';
        }
        field += c;
        cellStart = startsCell(c);
    }
    const bool quoted = field.find_first_of(",\"\r\n;\t") != std::string::npos ||
                        field.starts_with(' ') || field.ends_with(' ');
    if (!quoted) {
        return field;
    }
    std::string text = "\"";
    for (const char c : field) {
        text += c;
        if (c == '"') {
            text += '"';
        }
    }
    return text + "\"";
}

// The records' word for one operation; the column's own for both.
std::string_view operationsWord(Operations operations) {
    return operations == Operations::kBoth ? "add and subtract" : operationsText(operations);
}

// The test's settings, after the columns that were there first.
void writeSettings(std::ostream& out, const ProblemSettings& settings) {
    out << ',' << operationsWord(settings.operations) << ',' << settings.low << ',' << settings.high
        << ',' << (settings.noNegative ? "yes" : "no") << ',';
    if (settings.seed) {
        out << *settings.seed;
    }
}

}  // namespace

void writeCsvHeader(std::ostream& out) {
    out << "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
           "score,operations,lowest,highest,no negative results,seed\r\n";
}

void writeCsvRow(std::ostream& out, const TestRecord& record) {
    out << csvField(record.name) << ',' << record.ended.isoText() << ',' << record.started.isoText()
        << ',' << record.elapsedText << ',' << record.right << ',' << record.problemCount << ','
        << record.grade << ',' << record.letter << ',' << record.score;
    writeSettings(out, record.settings);
    out << "\r\n";
}

}  // namespace mixdrill
