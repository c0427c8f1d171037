#include "console/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

namespace mixdrill {
namespace {

// Every message about a file has one shape, "program: FILE: why", the
// file's name made safe for the terminal.
TEST(MessagesTest, SaysWhatWentWrongWithAFileInOneShape) {
    std::ostringstream err;
    Messages messages("prog", err);
    messages.aboutFile("records.txt", "not a regular file");
    messages.aboutFile("week.html", ENOENT);
    messages.aboutFile("page\x1b[2J.html", "cannot write the page", errorText(EACCES));
    messages.aboutLine("class.conf", 3, "unknown option 'x'");
    EXPECT_EQ(err.str(),
              "prog: records.txt: not a regular file\n"
              "prog: week.html: No such file or directory\n"
              "prog: page\\x1B[2J.html: cannot write the page: Permission denied\n"
              "prog: class.conf:3: unknown option 'x'\n");
}

}  // namespace
}  // namespace mixdrill
