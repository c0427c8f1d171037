#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "console/error_text.h"
#include "console/option_loop.h"

namespace mixdrill {

// The one way both programs speak on standard error: "program: message", a
// line each, with anything from outside (a file's name, a learner's name, a
// word typed on the command line) made safe for the terminal first. A
// message about a file always has one shape, "program: FILE: why": the
// file's name first, as it was given, then what went wrong.
class Messages {
public:
    // `utf8`: whether the terminal's character set is UTF-8, so that
    // characters past ASCII may be shown as they are.
    Messages(std::string_view program, std::ostream& err, bool utf8 = false)
        : program_(program), err_(err), utf8_(utf8) {}

    // Text from outside, safe to show.
    std::string shown(std::string_view outside) const;
    // "program: message"; the message is the program's own words, with any
    // outside text in it already shown().
    void say(std::string_view message);
    // "program: FILE: why", the file's name made safe.
    void aboutFile(std::string_view path, std::string_view why);
    // "program: FILE: REASON", REASON the words for `error`, an errno value.
    void aboutFile(std::string_view path, int error);
    // "program: FILE: what: REASON", as for a file that could not be
    // written: "cannot write the page: Permission denied".
    void aboutFile(std::string_view path, std::string_view what, std::string_view why);
    // "program: FILE:LINE: why", the file's name made safe.
    void aboutLine(std::string_view path, std::size_t line, std::string_view why);
    // The error (made safe), then where to find help. Gives the exit status
    // for a usage error, 2.
    int usageError(const UsageError& error);
    // Flushes standard output when a program has written all it had to; when
    // it could not be written, says "cannot write the output: REASON" and
    // gives 1, else `status`.
    int finishOutput(std::ostream& out, int status);

private:
    std::string program_;
    std::ostream& err_;
    bool utf8_;
};

}  // namespace mixdrill
