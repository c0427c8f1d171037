/*
 * Maps grades to letters and averages them in whole-number arithmetic.
 */
#include "records/grade_table.h"

#include <array>

namespace mixdrill {

std::string_view gradeLetter(int grade) {
    struct Row {
        int atLeast;
        std::string_view letter;
    };
    static constexpr std::array<Row, 8> kTable = {{
        {98, "A+"},
        {90, "A"},
        {88, "B+"},
        {80, "B"},
        {78, "C+"},
        {70, "C"},
        {68, "D+"},
        {60, "D"},
    }};
    // The bounds must stay in descending order, since the first one reached wins: 89 misses 98 and
    // 90 and gets "B+".
    for (const Row& row : kTable) {
        if (grade >= row.atLeast) {
            return row.letter;
        }
    }
    return "F";
}

int meanGrade(std::int64_t sum, std::int64_t count) {
    // Adding half the divisor before dividing rounds half up: sum 175 of 2 grades gives 352 / 4 =
    // 88.
    return count == 0 ? 0 : static_cast<int>((2 * sum + count) / (2 * count));
}

}  // namespace mixdrill
