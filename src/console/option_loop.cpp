#include "console/option_loop.h"

#include <getopt.h>

#include <algorithm>

#include "console/named_text.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

// getopt_long's codes for long options start past every short option.
constexpr int kFirstLongCode = 256;

// The long names that `typed` abbreviates, in the table's order; none when
// it is empty or names an option exactly, as an exact name always wins.
std::vector<std::string_view> optionsStartingWith(std::span<const OptionEntry> table,
                                                  std::string_view typed) {
    std::vector<std::string_view> fits;
    for (const OptionEntry& option : table) {
        if (option.name == typed) {
            return {};
        }
        if (!typed.empty() && option.name.starts_with(typed)) {
            fits.push_back(option.name);
        }
    }
    return fits;
}

// As getopt_long itself would say it: the abbreviation and every option it fits.
std::string ambiguousOption(std::string_view typed, const std::vector<std::string_view>& fits) {
    std::string message = fillNamed(tr("option '--{typed}' is ambiguous; possibilities:"),
                                    {{"typed", std::string(typed)}});
    for (const std::string_view name : fits) {
        message.append(" '--").append(name).append("'");
    }
    return message;
}

// A command line in the form getopt_long reads: writable words, the
// program's name first, and the table as getopt_long wants it.
class GetoptLine {
public:
    GetoptLine(std::string_view program, const std::vector<std::string>& args,
               std::span<const OptionEntry> table) {
        words_.emplace_back(program);
        words_.insert(words_.end(), args.begin(), args.end());
        for (std::string& word : words_) {
            argv_.push_back(word.data());
        }
        argv_.push_back(nullptr);
        shortOptions_.push_back(':');  // a missing value is told apart from an unknown option
        names_.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            names_.emplace_back(table[i].name);
            const int hasArg = table[i].takesValue ? required_argument : no_argument;
            long_.push_back(
                {names_.back().c_str(), hasArg, nullptr, kFirstLongCode + static_cast<int>(i)});
            if (table[i].shortName != 0) {
                shortOptions_.push_back(table[i].shortName);
                if (table[i].takesValue) {
                    shortOptions_.push_back(':');
                }
            }
        }
        long_.push_back({nullptr, 0, nullptr, 0});
    }

    // The next option's code, -1 after the last.
    int next() {
        return getopt_long(static_cast<int>(words_.size()), argv_.data(), shortOptions_.c_str(),
                           long_.data(), nullptr);
    }

    // The words left once getopt_long has returned -1 (operands, after any
    // "--"), which it has moved to the end, in their order.
    std::vector<std::string> operands() const {
        std::vector<std::string> operands;
        for (std::size_t i = static_cast<std::size_t>(optind); i < words_.size(); ++i) {
            operands.emplace_back(argv_[i]);
        }
        return operands;
    }

    // The word getopt_long has just read (with ':', the option that lacks
    // its value).
    std::string lastWord() const {
        const auto read = static_cast<std::size_t>(optind);
        return read > 0 && read <= words_.size() ? argv_[read - 1] : "";
    }

    // What getopt_long has just refused ('?'), as a message.
    std::string refusedOption(std::span<const OptionEntry> table) const {
        const std::string word = lastWord();
        if (word.starts_with("--")) {
            const std::string_view typed = std::string_view(word).substr(2, word.find('=') - 2);
            const std::vector<std::string_view> fits = optionsStartingWith(table, typed);
            if (fits.size() > 1) {
                return ambiguousOption(typed, fits);
            }
        }
        return unknownOption();
    }

private:
    std::string unknownOption() const {
        // A long option was read whole, and stands just before optind.
        const std::string word = lastWord();
        const std::string option = word.starts_with("--") || optopt == 0
                                       ? word
                                       : std::string{'-', static_cast<char>(optopt)};
        return fillNamed(tr("unknown option '{option}'"), {{"option", option}});
    }

    std::vector<std::string> words_;
    std::vector<char*> argv_;
    std::vector<std::string> names_;
    std::vector<option> long_;
    std::string shortOptions_;
};

}  // namespace

std::variant<std::vector<std::string>, UsageError> readOptions(std::string_view program,
                                                               const std::vector<std::string>& args,
                                                               std::span<const OptionEntry> table,
                                                               const OptionTaker& take) {
    GetoptLine line(program, args, table);
    opterr = 0;  // the caller says what is wrong
    optind = 0;  // 0, not 1: glibc then starts afresh
    for (int code = 0; (code = line.next()) != -1;) {
        if (code == ':') {
            return UsageError{
                fillNamed(tr("option '{option}' needs a value"), {{"option", line.lastWord()}})};
        }
        std::optional<std::size_t> index;
        if (code >= kFirstLongCode) {
            index = static_cast<std::size_t>(code - kFirstLongCode);
        } else if (code != '?') {
            const auto found = std::find_if(
                table.begin(), table.end(),
                [code](const OptionEntry& o) { return o.shortName == static_cast<char>(code); });
            index = static_cast<std::size_t>(found - table.begin());
        }
        if (!index || *index >= table.size()) {
            return UsageError{line.refusedOption(table)};
        }
        const OptionEntry& chosen = table[*index];
        if (auto error = take(chosen.code, chosen.takesValue ? optarg : "")) {
            return UsageError{std::move(*error)};
        }
    }
    return line.operands();
}

const OptionEntry* optionNamed(std::span<const OptionEntry> table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(), [name](const OptionEntry& option) {
        return option.name == name;
    });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace mixdrill
