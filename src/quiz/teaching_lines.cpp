/*
 * Wraps a sentence in two steps: wordsOf cuts it into views, joining mixed numbers, and indented
 * lays those out greedily. The views point into the caller's sentence and are used only while it
 * lives.
 */
#include "quiz/teaching_lines.h"

#include <string_view>
#include <vector>

namespace mixdrill {
namespace {

bool isWholeNumber(std::string_view word) {
    if (word.starts_with('-')) {
        word.remove_prefix(1);
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Looks only for a leading digit and a later slash, so a fraction with punctuation after it, as in
// "1/3.", still counts.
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
            // Widens the previous view over the original text: in "7 1/3" the 7 starts at 0 and
            // the fraction ends at 5, giving one five-character word.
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

std::string indented(const std::string& sentence) {
    constexpr std::size_t kWidth = 72;
    constexpr std::string_view kIndent = "    ";
    std::string text;
    std::size_t lineLength = 0;
    for (const std::string_view word : wordsOf(sentence)) {
        if (lineLength == 0) {
            // lineLength leaves out the indent. At 70, a one-letter word makes 72 and fits; a
            // two-letter word makes 73 and wraps. A word over 72 is never split.
            text += kIndent;
        } else if (lineLength + 1 + word.size() > kWidth) {
            text += "\n";
            text += kIndent;
            lineLength = 0;
        } else {
            text += ' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
    }
    return text + "\n";
}

}  // namespace mixdrill
