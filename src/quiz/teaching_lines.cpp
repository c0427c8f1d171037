/*
 * Breaks text between words into lines of a bounded width, for teaching sentences and for
 * translated report lines. The text is split at spaces into views, a whole number is joined to the
 * fraction after it, and the pieces fill a line until the next no longer fits. The views point
 * into the given text, so it must outlive them.
 */
#include "quiz/teaching_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/translation.h"

namespace mixdrill {
namespace {

bool isWholeNumber(std::string_view word) {
    if (word.starts_with('-')) {
        word.remove_prefix(1);
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Only a leading digit and a later slash are asked for, so a fraction with punctuation after it,
// such as "1/3.", still counts.
bool isFraction(std::string_view word) {
    const std::size_t slash = word.find('/');
    return slash != std::string_view::npos && slash > 0 && word.front() >= '0' &&
           word.front() <= '9';
}

// The words of a sentence, a whole number and the fraction after it (as in
// "7 1/3") kept together as one.
std::vector<std::string_view> wordsOf(std::string_view sentence) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < sentence.size()) {
        std::size_t end = sentence.find(' ', start);
        end = end == std::string_view::npos ? sentence.size() : end;
        const std::string_view word = sentence.substr(start, end - start);
        if (!words.empty() && isWholeNumber(words.back()) && isFraction(word)) {
            // Both views lie in the sentence, so the pointer difference is an offset: in "add 7
            // 1/3" the "7" is at 4 and the joined view covers 4 up to 9.
            const std::size_t from =
                static_cast<std::size_t>(words.back().data() - sentence.data());
            words.back() = sentence.substr(from, end - from);
        } else {
            words.push_back(word);
        }
        start = end + 1;
    }
    return words;
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t width, std::string_view firstIndent,
                    std::string_view indent) {
    std::string lines;
    std::size_t lineLength = 0;  // the indent's columns included
    for (const std::string_view word : wordsOf(text)) {
        if (lineLength == 0) {
            lines += firstIndent;
            lineLength = firstIndent.size();
        } else if (lineLength + 1 + word.size() > width) {
            // The 1 in the test above is the joining space: at width 10, a line of 6 takes a word
            // of 3 but not one of 4.
            lines += "\n";
            lines += indent;
            lineLength = indent.size();
        } else {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
    }
    return lines + "\n";
}

std::string fittedInLanguage(const std::string& line, std::string_view indent) {
    constexpr std::size_t kLineColumns = 80;
    if (!translating()) {
        return line;
    }
    std::string text;
    std::size_t from = 0;
    // Each line of the text apart, so that a line it breaks itself stays.
    while (from < line.size()) {
        const std::size_t end = std::min(line.find('\n', from), line.size());
        // wrapped puts back the newline cut off here and turns an empty line into a lone newline,
        // so blank lines survive.
        text += wrapped(std::string_view(line).substr(from, end - from), kLineColumns, "", indent);
        from = end + 1;
    }
    return text;
}

std::string indented(const std::string& sentence) {
    constexpr std::string_view kIndent = "    ";
    return wrapped(sentence, 72 + kIndent.size(), kIndent, kIndent);
}

}  // namespace mixdrill
