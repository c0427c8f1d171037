#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mixdrill {

// A command line that cannot be followed: the message says why.
struct UsageError {
    std::string message;
};

// One option of a program's table. Each names its own code, which is what
// the program is handed: a table may list its options in any order.
struct OptionEntry {
    std::size_t code = 0;
    std::string_view name;  // the long name, without "--"
    bool takesValue = false;
    char shortName = 0;  // 0 for none
};

// Takes one option as it is read: its code and its value ("" when it takes
// none). An error message refuses the command line.
using OptionTaker = std::function<std::optional<std::string>(std::size_t, std::string_view)>;

// Reads a command line (without the program's name) GNU style, with
// getopt_long: long options and their unambiguous abbreviations, "--name
// value" and "--name=value", short options, and "--" before operands. Hands
// each option to `take` in order, and gives the operands, or the first
// error.
std::variant<std::vector<std::string>, UsageError> readOptions(std::string_view program,
                                                               const std::vector<std::string>& args,
                                                               std::span<const OptionEntry> table,
                                                               const OptionTaker& take);

// The option named `name` in the table; null when it is not there.
const OptionEntry* optionNamed(std::span<const OptionEntry> table, std::string_view name);

}  // namespace mixdrill
