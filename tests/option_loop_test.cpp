#include "console/option_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace mixdrill {
namespace {

// A table in which one name is also the start of others; its codes are not
// its order, and the code is what is handed on.
constexpr std::array<OptionEntry, 5> kTable = {{
    {4, "rec", false},
    {3, "records", true},
    {2, "review", false},
    {1, "range", true},
    {0, "no-config", false},
}};

const OptionEntry& optionWithCode(std::size_t code) {
    return *std::find_if(kTable.begin(), kTable.end(),
                         [code](const OptionEntry& option) { return option.code == code; });
}

// The options read, as "name" or "name=value", in order; or the error.
std::vector<std::string> read(const std::vector<std::string>& args) {
    std::vector<std::string> taken;
    const auto result =
        readOptions("prog", args, kTable, [&](std::size_t code, std::string_view value) {
            const OptionEntry& entry = optionWithCode(code);
            std::string option(entry.name);
            if (entry.takesValue) {
                option.append("=").append(value);
            }
            taken.push_back(option);
            return std::optional<std::string>();
        });
    if (const auto* error = std::get_if<UsageError>(&result)) {
        return {error->message};
    }
    return taken;
}

TEST(OptionLoopTest, TellsAnAmbiguousAbbreviationFromAnUnknownOption) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        // An exact name wins over the longer names it starts.
        {{"--rec"}, {"rec"}},
        {{"--records", "r.txt", "--rec"}, {"records=r.txt", "rec"}},
        // A unique abbreviation stands for its option.
        {{"--reco=r.txt", "--rev", "--ra", "1-5", "--n"},
         {"records=r.txt", "review", "range=1-5", "no-config"}},
        // One that fits several is refused, naming them in the table's order.
        {{"--r"},
         {"option '--r' is ambiguous; possibilities: '--rec' '--records' '--review' "
          "'--range'"}},
        {{"--re"}, {"option '--re' is ambiguous; possibilities: '--rec' '--records' '--review'"}},
        {{"--rev", "--re=x"},
         {"option '--re' is ambiguous; possibilities: '--rec' '--records' '--review'"}},
        {{"a", "--re", "b"},
         {"option '--re' is ambiguous; possibilities: '--rec' '--records' '--review'"}},
        // Not an abbreviation at all.
        {{"--reviews"}, {"unknown option '--reviews'"}},
        {{"--x"}, {"unknown option '--x'"}},
        {{"--=x"}, {"unknown option '--=x'"}},
        {{"--rec=x"}, {"unknown option '--rec=x'"}},  // takes no value
        {{"-r"}, {"unknown option '-r'"}},
        {{"--records"}, {"option '--records' needs a value"}},
    };
    for (const auto& [args, expected] : cases) {
        EXPECT_EQ(read(args), expected) << args.front();
    }
}

}  // namespace
}  // namespace mixdrill
