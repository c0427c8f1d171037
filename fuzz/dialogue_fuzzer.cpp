// Feeds arbitrary bytes to a whole drill session and checks what must hold
// for any input:
// - the run ends with status 0;
// - the transcript has the dialogue's shape: the banners once, then tests
//   whose problems are numbered 1 to 10 in order, each followed by one
//   verdict with a running count that is right, and a report after the tenth
//   whose figures agree with the verdicts; the transcript ends at a prompt,
//   or with the newline that closes it when the input ends;
// - the records log holds whole records only, one per finished test, each
//   agreeing with its report.
//
// The first six bytes set the scene: four move the clock's start (and so the
// problems drawn), one is the clock's step in seconds, and one, when not 0,
// makes the input fail with a read error after that many times four bytes.
// The rest is standard input.

#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/format_text.h"
#include "quiz/clock.h"
#include "quiz/line_reader.h"
#include "quiz/quiz_driver.h"
#include "records/grade_table.h"
#include "records/record_format.h"
#include "records/record_parser.h"

namespace {

constexpr std::size_t kSceneBytes = 6;

struct Scene {
    std::time_t start = 1797256800;
    std::time_t step = 7;
    std::size_t failAfter = 0;  // 0: the input never fails
    std::string input;
};

Scene sceneFrom(const std::uint8_t* data, std::size_t size) {
    Scene scene;
    if (size < kSceneBytes) {
        scene.input.assign(reinterpret_cast<const char*>(data), size);
        return scene;
    }
    std::uint32_t shift = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        shift = shift << 8 | data[i];
    }
    scene.start += shift;
    scene.step = data[4];
    scene.failAfter = std::size_t{data[5]} * 4;
    scene.input.assign(reinterpret_cast<const char*>(data) + kSceneBytes, size - kSceneBytes);
    return scene;
}

class TickingClock final : public mixdrill::Clock {
public:
    TickingClock(std::time_t start, std::time_t step) : time_(start), step_(step) {}
    std::time_t now() override { return time_ += step_; }

private:
    std::time_t time_;
    std::time_t step_;
};

// Hands out the input, then fails the way a file buffer does on a read
// error (when asked to), or ends.
class InputBuffer final : public std::streambuf {
public:
    InputBuffer(std::string text, std::size_t failAfter) : text_(std::move(text)) {
        failing_ = failAfter != 0 && failAfter < text_.size();
        const std::size_t shown = failing_ ? failAfter : text_.size();
        setg(text_.data(), text_.data(), text_.data() + shown);
    }

protected:
    int_type underflow() override {
        if (failing_) {
            throw std::ios_base::failure("read error");
        }
        return traits_type::eof();
    }

private:
    std::string text_;
    bool failing_ = false;
};

[[noreturn]] void fail(const char* what, std::string_view near) {
    std::fprintf(stderr, "dialogue_fuzzer: %s near \"%.*s\"\n", what,
                 static_cast<int>(std::min<std::size_t>(near.size(), 80)), near.data());
    std::abort();
}

// Walks the transcript from the front; every expectation either matches and
// moves on, or fails the run.
class Transcript {
public:
    explicit Transcript(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }
    // The input ended here: the drill closed the line and stopped.
    bool endedByInput() const { return rest_ == "\n"; }

    void expect(std::string_view text) {
        if (!rest_.starts_with(text)) {
            fail(std::string("expected \"").append(text).append("\"").c_str(), rest_);
        }
        rest_.remove_prefix(text.size());
    }
    bool take(std::string_view text) {
        if (!rest_.starts_with(text)) {
            return false;
        }
        rest_.remove_prefix(text.size());
        return true;
    }
    // Everything up to and including `end`.
    std::string upTo(std::string_view end) {
        const std::size_t at = rest_.find(end);
        if (at == std::string_view::npos) {
            fail("unended text", rest_);
        }
        std::string text(rest_.substr(0, at + end.size()));
        rest_.remove_prefix(at + end.size());
        return text;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// What a report said, to be found again in the log.
struct Report {
    std::string text;  // the lines it shares with the record
    int right = 0;
    int grade = 0;
    int score = 0;
};

// One test from its opening lines; false when the input ended inside it.
bool checkTest(Transcript& transcript, const std::string& name, std::vector<Report>& reports) {
    transcript.expect(mixdrill::kStartingLabel);
    const std::string startText = transcript.upTo("\n");
    transcript.expect(
        "\n\nOk, GO!!!   Good luck!!!\n\nADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST "
        "TERMS.\n\n");
    int right = 0;
    for (int number = 1; number <= 10; ++number) {
        transcript.expect(mixdrill::formatText("%2d.   ", number));
        transcript.upTo(" =   ");
        if (transcript.endedByInput()) {
            return false;
        }
        if (transcript.take("That is right, ")) {
            ++right;
            transcript.expect(name);
            transcript.expect(
                mixdrill::formatText("!  Now you have %d out of %d\n\n", right, number));
        } else {
            transcript.expect("Sorry ... the correct answer is   ");
            transcript.upTo("\n\n");
        }
    }
    Report report;
    report.right = right;
    report.grade = right * 10;
    transcript.expect(mixdrill::kSeparatorLine);
    transcript.expect(mixdrill::nameLine(name));
    transcript.expect(mixdrill::kEndingLabel);
    report.text = mixdrill::kSeparatorLine + mixdrill::nameLine(name) + mixdrill::kEndingLabel +
                  transcript.upTo("\n");
    transcript.expect(mixdrill::kStartingLabel);
    transcript.expect(startText);
    transcript.expect(mixdrill::kElapsedLabel);
    report.text += mixdrill::kStartingLabel + startText + mixdrill::kElapsedLabel +
                   transcript.upTo(" seconds.\n");
    transcript.expect(
        "\nTest description: 10 problems, add/subtract mixed numbers\nNumerators 1-10, "
        "denominators 1-10\n");
    const std::string_view letter = mixdrill::gradeLetter(report.grade);
    transcript.expect(mixdrill::formatText("You got %d right out of 10.  Grade is %d%% -- %.*s\n",
                                           right, report.grade, static_cast<int>(letter.size()),
                                           letter.data()));
    transcript.expect("Timed performance score is ");
    const std::string score = transcript.upTo("\n");
    std::from_chars(score.data(), score.data() + score.size(), report.score);
    reports.push_back(report);
    return true;
}

std::vector<Report> checkTranscript(std::string_view output, const std::string& name,
                                    bool nameRead) {
    Transcript transcript(output);
    transcript.expect(
        "Quillmont Software -- add/subtract mixed numbers(ez)\n\nmixdrill.exe -- free Quillmont "
        "software\nDedicated to Venmora\n\nWhat is your name? ");
    std::vector<Report> reports;
    if (!nameRead) {
        transcript.expect("\n");
    } else {
        while (checkTest(transcript, name, reports)) {
            transcript.expect("\nDo you want to go again? (y or n) ");
            if (transcript.atEnd() || transcript.endedByInput()) {
                break;
            }
        }
        transcript.take("\n");
    }
    if (!transcript.atEnd()) {
        fail("text after the end", transcript.rest());
    }
    return reports;
}

void checkLog(const std::string& log, const std::vector<Report>& reports) {
    mixdrill::RecordParser parser;
    std::vector<mixdrill::TestRecord> records;
    std::size_t start = 0;
    for (std::size_t end = log.find('\n'); end != std::string::npos;
         start = end + 1, end = log.find('\n', start)) {
        if (const auto* record = parser.addLine(std::string_view(log).substr(start, end - start))) {
            records.push_back(*record);
        }
    }
    parser.finish();
    if (start != log.size() || parser.brokenCount() != 0 || records.size() != reports.size()) {
        fail("the log does not hold one whole record per finished test", log);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string text = mixdrill::formatRecord(records[i]);
        if (!text.starts_with(reports[i].text) || records[i].right != reports[i].right ||
            records[i].grade != reports[i].grade || records[i].score != reports[i].score) {
            fail("a record disagrees with its report", text);
        }
    }
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::filesystem::path& logPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dialogue_fuzzer-" + std::to_string(getpid()));
    return path;
}

}  // namespace

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const Scene scene = sceneFrom(data, size);
    std::filesystem::remove(logPath());

    InputBuffer buffer(scene.input, scene.failAfter);
    std::istream in(&buffer);
    std::ostringstream out;
    TickingClock clock(scene.start, scene.step);
    mixdrill::QuizDriver driver(in, out, clock, logPath());
    if (driver.run() != 0) {
        fail("a status other than 0", "");
    }

    InputBuffer again(scene.input, scene.failAfter);
    std::istream nameIn(&again);
    const auto name = mixdrill::LineReader(nameIn).readLine();
    // The name is shown as a C string: up to its first NUL byte.
    const std::string shownName = name.value_or("").substr(0, name.value_or("").find('\0'));
    const auto reports = checkTranscript(out.str(), shownName, name.has_value());
    checkLog(readAll(logPath()), reports);
    std::filesystem::remove(logPath());
    return 0;
}
