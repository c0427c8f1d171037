/*
 * Builds the text shown before a stuck learner's next problem. The introduction is wrapped first,
 * because its length varies with the language and the skill's words, and the working then gets the
 * lines it leaves.
 */
#include "quiz/worked_example.h"

#include <algorithm>

#include "console/named_text.h"
#include "console/translation.h"
#include "quiz/explanation.h"
#include "quiz/practice_text.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

constexpr std::size_t kExampleColumns = 80;

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::string workedExampleText(const Problem& example, Skill stuck, Pictures pictures) {
    const std::string why =
        wrapped(fillNamed(tr("This kind of problem ({skill}) is hard for you just now, and that "
                             "is all right. Here is one worked out step by step before you try "
                             "the next one:"),
                          {{"skill", std::string(plainWordOf(stuck))}}),
                kExampleColumns, "", "") +
        indented(fillNamed(tr("Worked example: {problem}"),
                           {{"problem", std::string(problemText(example))}}));
    // The cap keeps the unsigned subtraction below from wrapping round: 5 lines of introduction
    // leave 15 for the working, and 20 or more leave 0.
    const std::size_t used = std::min(lineCount(why), kMostExampleLines);
    return why + workingText(example, pictures, kMostExampleLines - used);
}

}  // namespace mixdrill
