// Runs the built drill on a pseudo-terminal, as a learner would, and checks
// that every prompt is on the screen before the drill waits for its reply;
// and the summary on terminals of two widths.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "problems/problem.h"
#include "problems/reply_reader.h"
#include "read_file.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using Clock = std::chrono::steady_clock;

// A generous bound on waiting for output that a working drill prints at
// once; it only keeps a broken drill from hanging the suite.
constexpr auto kPatience = std::chrono::seconds(10);

// A program on a terminal of `columns` (0: the system's default), in UTF-8
// unless `environment` says otherwise (as ProgramEnvironment's settings).
struct Program {
    const char* path = MIXDRILL_BINARY;
    unsigned short columns = 0;
    std::vector<std::string> environment = {};
};

class TerminalSession {
public:
    explicit TerminalSession(const std::filesystem::path& workDir,
                             std::vector<std::string> args = {}, const Program& program = {})
        : environment_(program.environment) {
        args.insert(args.begin(), std::filesystem::path(program.path).filename().string());
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        winsize size{24, program.columns, 0, 0};
        child_ = forkpty(&terminal_, nullptr, nullptr, program.columns == 0 ? nullptr : &size);
        if (child_ == 0) {
            if (chdir(workDir.c_str()) != 0) {
                _exit(127);
            }
            execve(program.path, argv.data(), environment_.entries());
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool started() const { return child_ > 0; }

    // Reads until the screen shows text ending in `ending` and then nothing
    // more comes for a short while: the drill is waiting for the learner.
    // Only text shown since the last keys typed counts: the terminal echoes
    // them a moment later, and until then the screen still ends in the
    // prompt they answered.
    bool waitForPrompt(const std::string& ending) { return waitForAnyPrompt({ending}); }
    // The same for the first of several endings to show.
    bool waitForAnyPrompt(const std::vector<std::string>& endings) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            const bool more = readSome(std::chrono::milliseconds(50));
            if (!more && screen_.size() > typedAt_ &&
                std::any_of(endings.begin(), endings.end(), [this](const std::string& ending) {
                    return screen_.ends_with(ending);
                })) {
                return true;
            }
        }
        return false;
    }

    void type(const std::string& keys) {
        typedAt_ = screen_.size();
        ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // The exit status, or -1 when the drill has not ended within `limit`.
    int waitForExit(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            readSome(std::chrono::milliseconds(10));
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                exited_ = true;
                // What it wrote before it ended may still wait in the
                // terminal: read all of it.
                while (readSome(std::chrono::milliseconds(50))) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    const std::string& screen() const { return screen_; }

private:
    bool readSome(std::chrono::milliseconds wait) {
        pollfd poller{terminal_, POLLIN, 0};
        if (poll(&poller, 1, static_cast<int>(wait.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(terminal_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    testing::ProgramEnvironment environment_;
    int terminal_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    std::string screen_;
    std::size_t typedAt_ = 0;
};

TEST(TerminalTest, PromptsShowBeforeEachReplyAndEndOfInputEndsTheDrill) {
    testing::TempDir dir;
    TerminalSession session(dir.path());
    ASSERT_TRUE(session.started());

    ASSERT_TRUE(session.waitForPrompt("What is your name? ")) << session.screen();
    session.type("Kim\n");
    for (int number = 1; number <= 10; ++number) {
        // The problem line, up to where the reply goes, is already shown.
        ASSERT_TRUE(session.waitForPrompt(" =   ")) << session.screen();
        std::string label = std::to_string(number) + ".   ";
        if (number < 10) {
            label.insert(0, 1, ' ');
        }
        const std::string& screen = session.screen();
        EXPECT_NE(screen.find(label, screen.rfind('\n', screen.size() - 2)), std::string::npos)
            << label;
        session.type("1\n");
    }
    ASSERT_TRUE(session.waitForPrompt("Do you want to go again? (y or n) ")) << session.screen();
    EXPECT_NE(session.screen().find("Timed performance score is "), std::string::npos);

    const char endOfInput = CEOF;  // Ctrl-D
    session.type(std::string(1, endOfInput));
    EXPECT_EQ(session.waitForExit(std::chrono::seconds(1)), 0) << session.screen();
}

TEST(TerminalTest, TeachingOptionsWorkAtATerminal) {
    testing::TempDir dir;
    TerminalSession session(dir.path(), {"--problems", "2", "--seed", "3", "--explain", "--review",
                                         "--log", "log.jsonl", "--records", "r.txt"});
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitForPrompt("What is your name? ")) << session.screen();
    session.type("Kim\n");
    ASSERT_TRUE(session.waitForPrompt(" =   ")) << session.screen();
    session.type("abc\n");
    ASSERT_TRUE(session.waitForPrompt(" =   ")) << session.screen();
    EXPECT_NE(session.screen().find("That is not a number the drill can read."), std::string::npos);
    // Wrong replies until the test is over: two problems, and three rounds
    // of review, one problem like each a round.
    for (int reply = 0; reply < 2 + 2 * 3; ++reply) {
        session.type("0\n");
        ASSERT_TRUE(session.waitForPrompt(reply + 1 < 8 ? " =   " : "(y or n) "))
            << session.screen();
    }
    EXPECT_NE(session.screen().find("Here is how to work it out."), std::string::npos);
    EXPECT_NE(session.screen().find("Once more, problems like the ones you missed"),
              std::string::npos);
    session.type("n\n");
    EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 0) << session.screen();
    EXPECT_NE(testing::readFile(dir.path() / "r.txt").find("Results: 0 right out of 2"),
              std::string::npos);
    const std::string log = testing::readFile(dir.path() / "log.jsonl");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1 + 2 + 2 * 3);
}

// Columns a line of the screen takes: one a character (no wide ones here).
std::size_t columnsOf(const std::string& line) {
    std::size_t width = 0;
    for (const char c : line) {
        width += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return width;
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

TEST(TerminalTest, ALearnerTakesAHintAndASecondTryWithAndWithoutPictures) {
    // Seed 3 asks 1 - 2 (-1), then 1 3/4 + 1 1/3 (3 1/12): each answered
    // first with the other sign, for a hint; the first then put right.
    const std::string blocks = "\u2588";
    for (const std::string locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        for (const bool pictures : {false, true}) {
            SCOPED_TRACE(locale + (pictures ? " with pictures" : ""));
            testing::TempDir dir;
            std::vector<std::string> args = {"--problems", "2",         "--seed", "3",
                                             "--hints",    "--records", "r.txt"};
            if (pictures) {
                args.emplace_back("--pictures");
            }
            TerminalSession session(dir.path(), args, {.environment = {locale}});
            ASSERT_TRUE(session.started());
            ASSERT_TRUE(session.waitForPrompt("What is your name? ")) << session.screen();
            session.type("Kim\n");
            for (const std::string reply : {"1", "-1", "-3 1/12", "3"}) {
                ASSERT_TRUE(session.waitForPrompt(" =   ")) << session.screen();
                session.type(reply + "\n");
            }
            ASSERT_TRUE(session.waitForPrompt("(y or n) ")) << session.screen();
            std::string screen = session.screen();
            std::erase(screen, '\r');
            EXPECT_NE(screen.find(" 1.   1  -  2 =   1\nNot yet ... here is a hint.\n\n"
                                  "    Hint: 2 is more than 1, so taking it away leaves less "
                                  "than zero.\n"),
                      std::string::npos)
                << screen;
            EXPECT_NE(screen.find("    Try once more.\n\n 1.   1  -  2 =   -1\n"
                                  "That is right this time, well done! The answer is   -1\n"),
                      std::string::npos)
                << screen;
            EXPECT_NE(screen.find("    Hint: both numbers are above zero, so their sum is above "
                                  "zero too.\n"),
                      std::string::npos);
            EXPECT_NE(screen.find("=   3\nSorry ... the correct answer is   3 1/12\n"),
                      std::string::npos)
                << screen;
            EXPECT_NE(screen.find("You got 0 right out of 2.  Grade is 0% -- F\n"
                                  "Put right after a hint: 1 of 2\n"),
                      std::string::npos);
            // Bars of the two numbers after each hint: blocks where the
            // characters are UTF-8, plain characters elsewhere.
            const bool utf8 = locale.ends_with("UTF-8");
            EXPECT_EQ(screen.find(blocks) != std::string::npos, pictures && utf8);
            EXPECT_EQ(screen.find("|#####") != std::string::npos, pictures && !utf8);
            if (pictures) {
                // 1 and 2 after the first hint: three whole bars, each
                // number ending with its name.
                const std::string edge = utf8 ? "\u2502" : "|";
                const std::string bar = "    " + edge + repeated(utf8 ? blocks : "#", 47) + edge;
                EXPECT_NE(screen.find("than zero.\n" + bar + "  1  (1 in all)\n" + bar + "  1\n" +
                                      bar + "  1  (2 in all)\n    Try once more."),
                          std::string::npos)
                    << screen;
            }
            std::size_t lineStart = 0;
            for (std::size_t end = screen.find('\n'); end != std::string::npos;
                 lineStart = end + 1, end = screen.find('\n', lineStart)) {
                EXPECT_LE(columnsOf(screen.substr(lineStart, end - lineStart)), 80U);
            }
            session.type("n\n");
            EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 0) << session.screen();
            EXPECT_NE(testing::readFile(dir.path() / "r.txt").find("Results: 0 right out of 2"),
                      std::string::npos);
        }
    }
}

// The rows a terminal of 80 x 24 shows at the end of what the drill and
// the keys typed have written: each line taking as many rows as its
// columns fill, the last 24 of them. The drill moves no cursor, so this is
// the screen.
std::vector<std::string> rowsOnScreen(std::string written) {
    constexpr std::size_t kColumns = 80;
    constexpr std::size_t kRows = 24;
    std::erase(written, '\r');
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = written.find('\n', start);
        const std::string line =
            written.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string row;
        std::size_t columns = 0;
        for (const char c : line) {
            const bool starts = (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
            if (starts && columns == kColumns) {
                rows.push_back(row);
                row.clear();
                columns = 0;
            }
            row += c;
            columns += starts ? 1 : 0;
        }
        rows.push_back(row);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (rows.size() > kRows) {
        rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(kRows));
    }
    return rows;
}

// The problem of a prompt row, " 4.   4/9  +  3 1/2 =   " or "Like 3.   ...".
std::optional<Problem> problemOfPrompt(const std::string& row) {
    const std::size_t from = row.find(".   ");
    const std::size_t equals = row.rfind(" =   ");
    std::size_t sign = row.find("  +  ");
    sign = sign == std::string::npos ? row.find("  -  ") : sign;
    if (from == std::string::npos || equals == std::string::npos || sign == std::string::npos) {
        return std::nullopt;
    }
    const auto first = readReply(row.substr(from + 4, sign - from - 4));
    const auto second = readReply(row.substr(sign + 5, equals - sign - 5));
    if (!first || !second) {
        return std::nullopt;
    }
    return problemOf(statedValue(*first), row[sign + 2], statedValue(*second));
}

// A reply with a mistake the drill names, for a hint and then the working:
// a sum's tops and bottoms added on their own, a difference with the other
// sign.
std::string mistakenReply(const Problem& problem) {
    if (problem.operation == Operation::kAdd) {
        return std::to_string(problem.first.numerator + problem.second.numerator) + "/" +
               std::to_string(problem.first.denominator + problem.second.denominator);
    }
    const std::string answer = answerText(problem);
    return answer == "0/1" ? "1" : answer.starts_with('-') ? answer.substr(1) : "-" + answer;
}

// Every option at once on a screen of 80 x 24, twice on one log (the second
// run practises the first one's misses): after each reply but the last of a
// test, whose report follows, the problem it answered is still on screen.
// Replies by turns: right; mistaken and then wrong; mistaken and then right.
TEST(TerminalTest, EveryOptionKeepsTheProblemAnsweredOnAScreenOf24Lines) {
    for (const std::string locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        testing::TempDir dir;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            TerminalSession session(dir.path(),
                                    {"--hints", "--explain", "--pictures", "--review", "--practice",
                                     "--log", "log.jsonl", "--records", "r.txt", "--seed", "11"},
                                    {.columns = 80, .environment = {locale}});
            ASSERT_TRUE(session.started());
            ASSERT_TRUE(session.waitForPrompt("What is your name? ")) << session.screen();
            session.type("Kim\n");
            int replies = 0;
            int checked = 0;
            std::string answered;  // the row of the problem last answered
            std::string problemRow;
            while (true) {
                ASSERT_TRUE(session.waitForAnyPrompt({" =   ", "(y or n) "})) << session.screen();
                const std::vector<std::string> rows = rowsOnScreen(session.screen());
                const bool reportShown = rows.back().ends_with("(y or n) ");
                if (!answered.empty() && !reportShown) {
                    EXPECT_NE(std::find(rows.begin(), rows.end(), answered), rows.end())
                        << answered << "\n"
                        << session.screen();
                    ++checked;
                }
                if (reportShown) {
                    break;
                }
                const std::string prompt = rows.back();
                const auto problem = problemOfPrompt(prompt);
                ASSERT_TRUE(problem) << prompt;
                const bool secondTry = prompt == problemRow;
                const std::string right = answerText(*problem);
                std::string reply = mistakenReply(*problem);
                if (replies % 3 == 0 && !secondTry) {
                    reply = right == "0/1" ? "0" : right;
                } else if (secondTry) {
                    reply = replies % 3 == 1 ? "0" : right;
                }
                problemRow = prompt;
                answered = prompt + reply;
                session.type(reply + "\n");
                ++replies;
            }
            EXPECT_GT(checked, 10);
            const std::string& screen = session.screen();
            EXPECT_NE(screen.find("Not yet ... here is a hint."), std::string::npos);
            EXPECT_NE(screen.find("Once more, problems like the ones you missed"),
                      std::string::npos);
            if (run == 2) {
                EXPECT_NE(screen.find("Like one you missed before, with new numbers:"),
                          std::string::npos)
                    << screen;
            }
            // Under the C locale, nothing a terminal of it cannot show.
            if (locale == "LC_ALL=C") {
                EXPECT_EQ(
                    std::count_if(screen.begin(), screen.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                    0)
                    << screen;
            }
            std::string lines = screen;
            std::erase(lines, '\r');
            for (std::size_t start = 0, end = lines.find('\n'); end != std::string::npos;
                 start = end + 1, end = lines.find('\n', start)) {
                EXPECT_LE(columnsOf(lines.substr(start, end - start)), 80U)
                    << lines.substr(start, end - start);
            }
            session.type("n\n");
            EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 0) << session.screen();
        }
    }
}

TEST(TerminalTest, TheSummaryFitsTheTerminalItIsShownOn) {
    testing::TempDir dir;
    const std::string fixtures = MIXDRILL_FIXTURES;
    const std::vector<std::string> logs = {fixtures + "/class_week_records.txt",
                                           fixtures + "/class_week_problems.jsonl"};
    for (const unsigned short columns : {60, 80, 200}) {
        TerminalSession session(dir.path(), logs, {MIXDRILL_PROGRESS_BINARY, columns});
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.waitForExit(kPatience), 0);
        std::string screen = session.screen();
        std::erase(screen, '\r');
        const bool wide = screen.find("best score  latest score") != std::string::npos;
        EXPECT_EQ(wide, columns == 200) << screen;
        std::size_t lineStart = 0;
        for (std::size_t end = screen.find('\n'); end != std::string::npos;
             lineStart = end + 1, end = screen.find('\n', lineStart)) {
            // Every character of these lines takes one column but the two
            // wide letters of one name. The warning names a file: it is not
            // the table's to fit.
            const std::string line = screen.substr(lineStart, end - lineStart);
            if (line.starts_with("mixdrill-progress: ")) {
                continue;
            }
            std::size_t width = 0;
            for (const char c : line) {
                width += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
            }
            width += line.find("\xe6\x9d\x8e\xe5\x8d\x8e") != std::string::npos ? 2 : 0;
            EXPECT_LE(width, columns) << line;
        }
    }
}

}  // namespace
}  // namespace mixdrill
