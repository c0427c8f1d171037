/*
 * Writes a program's messages to its error stream, each led by the program's name, and settles the
 * exit status when output or usage fails. The aboutFile and aboutLine forms build on say(),
 * escaping the path but not the reason, so callers escape outside text in a reason themselves.
 */
#include "console/messages.h"

#include <cerrno>

#include "console/display_text.h"
#include "console/named_text.h"
#include "console/translation.h"

namespace mixdrill {

std::string Messages::shown(std::string_view outside) const {
    return displayText(outside, utf8_).text;
}

void Messages::say(std::string_view message) {
    err_ << program_ << ": " << message << '\n';
}

void Messages::aboutFile(std::string_view path, std::string_view why) {
    say(shown(path) + ": " + std::string(why));
}

void Messages::aboutFile(std::string_view path, int error) {
    aboutFile(path, errorText(error));
}

void Messages::aboutFile(std::string_view path, std::string_view what, std::string_view why) {
    std::string message(what);
    message.append(": ").append(why);
    aboutFile(path, message);
}

void Messages::aboutLine(std::string_view path, std::size_t line, std::string_view why) {
    std::string message = shown(path);
    message.append(":").append(std::to_string(line)).append(": ").append(why);
    say(message);
}

// The message is escaped whole, as it may quote a word from the command line. Returns 2 for the
// caller to exit with.
int Messages::usageError(const UsageError& error) {
    say(shown(error.message));
    err_ << fillNamed(tr("Try '{program} --help' for more information."),
                      {{"program", std::string(program_)}})
         << '\n';
    return 2;
}

int Messages::finishOutput(std::ostream& out, int status) {
    if (!out.fail()) {
        // Cleared so that a failed flush that sets no errno is not blamed on an older error.
        errno = 0;
        out.flush();
        if (!out.fail()) {
            return status;
        }
    }
    // A write that failed before the flush (a long text goes out at once)
    // left its reason in errno; nothing since has changed it.
    const int error = errno;
    const std::string what = tr("cannot write the output");
    say(error != 0 ? what + ": " + errorText(error) : what);
    // A failed write turns success into 1, but a status that already tells of a failure is kept.
    return status == 0 ? 1 : status;
}

}  // namespace mixdrill
