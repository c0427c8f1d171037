/*
 * Words the warnings about one log from counts and names the caller has already gathered, and
 * hands each to Messages::aboutFile, which puts the path in front. Sentences with counts are
 * chosen by trn and filled by formatText; those with named parts are filled by fillNamed. Since
 * aboutFile makes only the path fit to show, other text from outside has to be escaped here before
 * it goes into a sentence.
 */
#include "console/log_warnings.h"

#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

// Gives trn the type it picks the singular or plural by. The number printed is cast apart from
// this, to long, to match %ld.
unsigned long countOf(std::int64_t count) {
    return static_cast<unsigned long>(count);
}

// Meant for a count above zero, which sayLeftOut checks first; with none broken, firstBrokenLine
// would name no real line.
std::string brokenText(const LeftOutOfLog& leftOut) {
    const unsigned long count = countOf(leftOut.broken);
    // All four wordings take the same arguments in the same order, the count and then the line, so
    // one formatText call serves them all.
    const char* sentence = leftOut.holds == LogHolds::kAnswers
                               ? trn("skipped %ld broken line, the first at line %ld",
                                     "skipped %ld broken lines, the first at line %ld", count)
                               : trn("skipped %ld broken record, the first at line %ld",
                                     "skipped %ld broken records, the first at line %ld", count);
    return formatText(sentence, static_cast<long>(leftOut.broken),
                      static_cast<long>(leftOut.firstBrokenLine));
}

std::string duplicatesText(const LeftOutOfLog& leftOut) {
    const unsigned long count = countOf(leftOut.duplicates);
    const char* sentence =
        leftOut.holds == LogHolds::kAnswers
            ? trn("dropped %ld duplicate answer", "dropped %ld duplicate answers", count)
            : trn("dropped %ld duplicate test", "dropped %ld duplicate tests", count);
    return formatText(sentence, static_cast<long>(leftOut.duplicates));
}

}  // namespace

void sayLeftOut(Messages& messages, std::string_view path, const LeftOutOfLog& leftOut) {
    std::string said;
    if (leftOut.broken > 0) {
        said = brokenText(leftOut);
    }
    if (leftOut.duplicates > 0) {
        // The separator goes in only after a broken-lines part. With 0 broken and 3 duplicates the
        // text is just "dropped 3 duplicate answers".
        said += said.empty() ? "" : "; ";
        said += duplicatesText(leftOut);
    }
    if (!said.empty()) {
        messages.aboutFile(path, said);
    }
}

void saySetAside(Messages& messages, std::string_view path, LogHolds holds, std::int64_t count,
                 std::string_view after) {
    const char* sentence =
        holds == LogHolds::kAnswers
            ? trn("set aside %ld answer dated after %s, more than a day past this summary's clock",
                  "set aside %ld answers dated after %s, more than a day past this summary's "
                  "clock",
                  countOf(count))
            : trn("set aside %ld test dated after %s, more than a day past this summary's clock",
                  "set aside %ld tests dated after %s, more than a day past this summary's clock",
                  countOf(count));
    // %s needs a terminated string, which a string_view does not promise. The temporary copy lives
    // until the whole call ends, so its pointer stays valid while formatText reads it.
    messages.aboutFile(path,
                       formatText(sentence, static_cast<long>(count), std::string(after).c_str()));
}

void sayNoLogsInFolder(Messages& messages, std::string_view folder) {
    messages.aboutFile(folder, tr("no logs in this folder (regular files named *.txt or *.jsonl)"));
}

void sayNotALog(Messages& messages, std::string_view path, std::string_view what) {
    // `what` arrives in English and is translated here, apart from the sentence that surrounds it.
    messages.aboutFile(path, fillNamed(tr("{what}, not read"), {{"what", translatedWord(what)}}));
}

void sayNewerVersion(Messages& messages, std::string_view path, std::int64_t firstLine) {
    messages.aboutFile(
        path,
        fillNamed(tr("lines written by a newer version of mixdrill, the first at line {line}; "
                     "reading what this version knows"),
                  {{"line", std::to_string(firstLine)}}));
}

void sayReplaced(Messages& messages, std::string_view path) {
    messages.aboutFile(path, tr("no longer a regular file; not read"));
}

void sayForeignOwner(Messages& messages, std::string_view path, std::string_view owner,
                     std::string_view login) {
    // Both names pass through shown() because aboutFile writes its reason as given: a control
    // character in either would otherwise reach the terminal.
    messages.aboutFile(
        path, fillNamed(tr("owned by {owner}, not by {login} as its name says"),
                        {{"owner", messages.shown(owner)}, {"login", messages.shown(login)}}));
}

}  // namespace mixdrill
