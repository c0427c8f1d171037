#include "quiz/drill_app.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "config/drill_options.h"
#include "console/display_text.h"
#include "console/log_warnings.h"
#include "console/messages.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "console/version_text.h"
#include "files/file_identity.h"
#include "quiz/levels_text.h"
#include "quiz/line_reader.h"
#include "quiz/practice_worksheet.h"
#include "quiz/quiz_driver.h"
#include "quiz/review_planner.h"
#include "quiz/worksheet.h"
#include "records/local_time.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

// The widest the levels are shown, whatever the terminal.
constexpr std::size_t kLevelsColumns = 80;

DrillConfig drillConfigFrom(const DrillOptions& options, Messages& messages, bool utf8,
                            std::size_t columns) {
    DrillConfig config;
    config.problemCount = options.problemCount;
    config.settings = options.settings;
    config.recordsPath = options.records.value_or(kRecordsFileName);
    config.messages = &messages;
    config.sayRecordFailures = options.records.has_value();
    config.explain = options.explain;
    config.review = options.review;
    config.practice = options.practice;
    config.practiceGoal = options.practiceGoal;
    config.hints = options.hints;
    if (options.pictures) {
        config.pictures = utf8 ? Pictures::kBlocks : Pictures::kPlain;
    }
    if (options.log) {
        config.problemLog = *options.log;
    }
    config.columns = columns;
    return config;
}

// Sets one configuration file over `options`; says what is wrong with it
// and gives false when it cannot be read or holds a faulty line.
bool applyConfigFile(const ConfigFile& file, DrillOptions& options, Messages& messages,
                     const LoginNameSource& loginName) {
    const ConfigRead read = readConfigFile(file);
    if (read.error) {
        messages.aboutFile(file.path, *read.error);
        return false;
    }
    if (read.warning) {
        messages.aboutFile(file.path, *read.warning);
    }
    if (!read.text) {
        return true;
    }
    auto parsed = parseConfigText(*read.text);
    std::optional<ConfigLineError> error;
    if (auto* faulty = std::get_if<ConfigLineError>(&parsed)) {
        error = std::move(*faulty);
    } else {
        error = applyConfigEntries(std::get<std::vector<ConfigEntry>>(parsed), options, loginName);
    }
    if (error) {
        messages.aboutLine(file.path, error->line, messages.shown(error->message));
        return false;
    }
    return true;
}

// The configuration files' settings, earliest first, with the command
// line's over them; none when a file is wrong, which is said.
std::optional<std::variant<DrillOptions, UsageError>> configuredOptions(
    const std::vector<std::string>& args, const std::vector<ConfigFile>& files,
    const LoginNameSource& loginName, Messages& messages) {
    DrillOptions configured;
    for (const ConfigFile& file : files) {
        if (!applyConfigFile(file, configured, messages, loginName)) {
            return std::nullopt;
        }
    }
    return parseDrillOptions(args, std::move(configured));
}

// What is wrong with the command line's ask for the levels, if anything:
// they are for one learner, shown instead of a drill or a worksheet.
std::optional<std::string> levelsMisuse(const DrillOptions& options) {
    if (options.worksheet) {
        return "--levels and --worksheet cannot go together";
    }
    if (options.sheetClass) {
        return "--class is for --worksheet N --practice";
    }
    return std::nullopt;
}

// What is wrong with the command line's ask for a practice worksheet, if
// anything: it is for one learner or one class, and they are for it alone.
std::optional<std::string> practiceSheetMisuse(const DrillOptions& options) {
    if (options.levels) {
        return levelsMisuse(options);
    }
    const bool sheet = options.worksheet && options.practice;
    if (!sheet && (options.sheetLearner || options.sheetClass)) {
        return tr("--learner and --class are for --worksheet N --practice");
    }
    if (sheet && options.sheetLearner && options.sheetClass) {
        return tr("--learner and --class cannot go together");
    }
    if (sheet && !options.sheetLearner && !options.sheetClass) {
        return tr("--worksheet N --practice needs --learner NAME or --class LIST");
    }
    return std::nullopt;
}

// What is wrong with the files the drill would write, if anything: each
// log has a file of its own, and none is a file the drill reads its
// settings from.
std::optional<std::string> logsMisnamed(const DrillOptions& options,
                                        const std::vector<ConfigFile>& configFiles) {
    const std::string records = options.records.value_or(kRecordsFileName);
    if (options.log && sameLog(*options.log, records)) {
        return fillNamed(
            tr("--log {log}: that is the records log ({records}); give each log a file of its own"),
            {{"log", *options.log}, {"records", records}});
    }
    for (const auto& [option, path] :
         {std::pair{"--records ", records}, std::pair{"--log ", options.log.value_or("")}}) {
        for (const ConfigFile& file : configFiles) {
            if (!path.empty() && sameLog(path, file.path)) {
                return fillNamed(tr("{option}{path}: that is a configuration file; a log needs a "
                                    "file of its own"),
                                 {{"option", option}, {"path", path}});
            }
        }
    }
    return std::nullopt;
}

// The learner's levels, for --levels: the name given, or asked as the
// dialogue asks it. 1 when the log cannot be read or the output written.
int showLevels(std::istream& in, std::ostream& out, Clock& clock, const DrillOptions& options,
               Messages& messages, bool utf8, std::size_t columns) {
    std::string name;
    if (options.sheetLearner) {
        name = *options.sheetLearner;
    } else {
        out << tr("What is your name? ");
        out.flush();
        LineReader lines(in);
        const auto typed = lines.readLine();
        if (!typed) {
            out << "\n";
            return messages.finishOutput(out, 0);
        }
        name = *typed;
    }
    // As the dialogue keeps it: up to a NUL.
    name = name.substr(0, name.find('\0'));
    const ReviewQueue history = problemsToReview(*options.log, name);
    if (!history.error.empty()) {
        messages.aboutFile(*options.log, tr("cannot read earlier answers"),
                           translatedWord(history.error));
        return 1;
    }
    if (history.firstNewerLine > 0) {
        sayNewerVersion(messages, *options.log, history.firstNewerLine);
    }
    const std::size_t width = columns == 0 ? kLevelsColumns : std::min(columns, kLevelsColumns);
    // A name of any length leaves the lines within their width.
    const DisplayText shown = cutToColumns(displayText(name, utf8), kLevelsColumns / 2, "...", 3);
    out << levelsText(shown.text, history.mastery.levels(),
                      localTimeAt(clock.now()).daysSinceEpoch(), width);
    return messages.finishOutput(out, 0);
}

}  // namespace

int runDrill(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, Clock& clock, const std::vector<ConfigFile>& configFiles,
             const LoginNameSource& loginName, bool utf8Terminal, std::size_t terminalColumns) {
    // Shown safely whatever the locale: a message may quote any bytes. In
    // English every byte past ASCII is escaped, as it always was; in a
    // translation at a UTF-8 terminal its own letters are shown as such.
    Messages messages("mixdrill", err, utf8Terminal && translating());
    // The command line is read first on its own: help and the version need no
    // configuration, and --no-config says to read none.
    auto parsed = parseDrillOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return messages.usageError(*usage);
    }
    const auto& commandLine = std::get<DrillOptions>(parsed);
    const bool readsConfiguration = !commandLine.noConfig && !configFiles.empty();
    if (commandLine.help) {
        out << tr(kDrillHelp);
        return messages.finishOutput(out, 0);
    }
    if (commandLine.version) {
        out << versionText("mixdrill");
        return messages.finishOutput(out, 0);
    }
    if (readsConfiguration) {
        auto configured = configuredOptions(args, configFiles, loginName, messages);
        if (!configured) {
            return 2;
        }
        parsed = std::move(*configured);
        if (const auto* usage = std::get_if<UsageError>(&parsed)) {
            return messages.usageError(*usage);
        }
    }
    const auto& options = std::get<DrillOptions>(parsed);
    if (options.practice && !options.log) {
        return messages.usageError(UsageError{tr("--practice needs --log FILE")});
    }
    if (options.levels && !options.log) {
        return messages.usageError(UsageError{tr("--levels needs --log FILE")});
    }
    if (const auto misuse = practiceSheetMisuse(options)) {
        return messages.usageError(UsageError{*misuse});
    }
    if (const auto usage = picturesWithoutTeaching(options)) {
        return messages.usageError(*usage);
    }
    if (options.levels) {
        return showLevels(in, out, clock, options, messages, utf8Terminal, terminalColumns);
    }
    if (options.worksheet) {
        const auto seed = options.settings.seed.value_or(static_cast<std::uint32_t>(clock.now()));
        if (options.practice) {
            return messages.finishOutput(out, writePracticeWorksheet(out, options, seed, messages));
        }
        writeWorksheet(out, *options.worksheet, options.settings, seed);
        return messages.finishOutput(out, 0);
    }
    if (const auto misnamed =
            logsMisnamed(options, readsConfiguration ? configFiles : std::vector<ConfigFile>{})) {
        messages.say(messages.shown(*misnamed));
        return 2;
    }
    QuizDriver driver(in, out, clock,
                      drillConfigFrom(options, messages, utf8Terminal, terminalColumns));
    return driver.run();
}

}  // namespace mixdrill
