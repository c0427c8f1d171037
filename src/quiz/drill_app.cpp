#include "quiz/drill_app.h"

#include "console/display_text.h"
#include "quiz/drill_options.h"
#include "quiz/quiz_driver.h"

namespace mixdrill {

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
        out << "mixdrill " << MIXDRILL_VERSION << '\n';
        return 0;
    }
    QuizDriver driver(in, out, clock, "records.txt");
    return driver.run();
}

}  // namespace mixdrill
