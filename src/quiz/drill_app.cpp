#include "quiz/drill_app.h"

#include "console/messages.h"
#include "console/version_text.h"
#include "quiz/drill_options.h"
#include "quiz/quiz_driver.h"
#include "quiz/worksheet.h"

namespace mixdrill {
namespace {

DrillConfig drillConfigFrom(const DrillOptions& options, Messages& messages) {
    DrillConfig config;
    config.problemCount = options.problemCount;
    config.settings = options.settings;
    config.recordsPath = options.records.value_or("records.txt");
    config.messages = &messages;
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
    // Shown safely whatever the locale: a message may quote any bytes.
    Messages messages("mixdrill", err);
    const auto parsed = parseDrillOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return messages.usageError(*usage);
    }
    const auto& options = std::get<DrillOptions>(parsed);
    if (options.help) {
        out << kDrillHelp;
        return messages.finishOutput(out, 0);
    }
    if (options.version) {
        out << versionText("mixdrill");
        return messages.finishOutput(out, 0);
    }
    if (options.worksheet) {
        const auto seed = options.settings.seed.value_or(static_cast<std::uint32_t>(clock.now()));
        writeWorksheet(out, *options.worksheet, options.settings, seed);
        return messages.finishOutput(out, 0);
    }
    QuizDriver driver(in, out, clock, drillConfigFrom(options, messages));
    return driver.run();
}

}  // namespace mixdrill
