#include "quiz/drill_app.h"

#include "console/display_text.h"
#include "console/version_text.h"
#include "quiz/drill_options.h"
#include "quiz/quiz_driver.h"
#include "quiz/worksheet.h"

namespace mixdrill {
namespace {

DrillConfig configFor(const DrillOptions& options, std::ostream& err) {
    DrillConfig config;
    config.problemCount = options.problemCount;
    config.settings = options.settings;
    config.recordsPath = options.records.value_or("records.txt");
    config.errors = &err;
    config.sayRecordFailures = options.records.has_value();
    config.explain = options.explain;
    config.review = options.review;
    if (options.log) {
        config.problemLog = *options.log;
    }
    return config;
}

}  // namespace

int runDrill(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, Clock& clock) {
    const auto parsed = parseDrillOptions(args);
    if (const auto* usage = std::get_if<DrillUsageError>(&parsed)) {
        // Shown safely whatever the locale: the message may quote any bytes.
        err << "mixdrill: " << displayText(usage->message, false).text << '\n'
            << "Try 'mixdrill --help'.\n";
        return 2;
    }
    const auto& options = std::get<DrillOptions>(parsed);
    if (options.help) {
        out << kDrillHelp;
        return 0;
    }
    if (options.version) {
        out << versionText("mixdrill");
        return 0;
    }
    if (options.worksheet) {
        const auto seed = options.settings.seed.value_or(static_cast<std::uint32_t>(clock.now()));
        writeWorksheet(out, *options.worksheet, options.settings, seed);
        return 0;
    }
    QuizDriver driver(in, out, clock, configFor(options, err));
    return driver.run();
}

}  // namespace mixdrill
