#pragma once

#include <string>
#include <string_view>

#include "console/translation.h"
#include "records/local_time.h"
#include "records/test_record.h"

namespace mixdrill {

// The records log that the drill appends to, and the summariser reads, when
// none is named: in the working directory.
inline constexpr const char* kRecordsFileName = "records.txt";

// The records log: one record of ten lines per finished test, appended to
// a plain text file, with no header and nothing between records.
//
//   -------- mixdrill.exe freeware from www.quillmont.example---------
//   Test results for Ada:
//   Ending time:    Mon Dec 14 14:01:13 2026
//   Starting time:  Mon Dec 14 14:00:00 2026
//   Elapsed time:   73 seconds.
//   10 problems, add/subtract mixed numbers
//   Problems are mixed numbers, lowest terms
//   Operands = 1-10 / 1-10, reduced and displayed as mixed #s
//   Results: 7 right out of 10, grade 70% / C
//   Time/performance rating: 6
//
// The separator line opens every record and nothing else. The name is
// written as typed, whatever it holds; times are time texts in local time;
// the seconds are in the general form of %g. Lines 6 to 8 describe the
// test; a test given other settings says so there, in the same shape:
//
//   5 problems, add mixed numbers
//   Problems are mixed numbers, lowest terms, no negative results, seed 42
//   Operands = 2-12 / 2-12, reduced and displayed as mixed #s
//
// A test of one problem says "1 problem, "; records that said "1 problems, "
// are read all the same.
//
// formatRecord writes a record and RecordParser reads it back; both take
// every text from here. The screen's report says the same in the learner's
// language, with texts of its own.

// The separator line, with its newline.
inline constexpr char kSeparatorLine[] =
    "-------- mixdrill.exe freeware from www.quillmont.example---------\n";
// The separator's fixed parts; a record written with another web-site name
// is read all the same.
inline constexpr char kSeparatorStart[] = "-------- mixdrill.exe freeware from ";
inline constexpr char kSeparatorEnd[] = "---------";

inline constexpr char kNameLabel[] = "Test results for ";
inline constexpr char kEndingLabel[] = "Ending time:    ";
inline constexpr char kStartingLabel[] = "Starting time:  ";
inline constexpr char kElapsedLabel[] = "Elapsed time:   ";
inline constexpr char kElapsedUnit[] = " seconds.";
inline constexpr char kProblemsText[] = " problems, ";
inline constexpr char kOneProblemText[] = " problem, ";  // after a count of 1
inline constexpr char kMixedNumbersText[] = " mixed numbers";
inline constexpr char kFormText[] = "Problems are mixed numbers, lowest terms";
inline constexpr char kNoNegativeText[] = ", no negative results";
inline constexpr char kSeedText[] = ", seed ";
inline constexpr char kOperandsLabel[] = "Operands = ";
inline constexpr char kOperandsEnd[] = ", reduced and displayed as mixed #s";
inline constexpr char kResultsLabel[] = "Results: ";
inline constexpr char kRightOutOf[] = " right out of ";
inline constexpr char kGradeLabel[] = ", grade ";
inline constexpr char kLetterLabel[] = "% / ";
inline constexpr char kRatingLabel[] = "Time/performance rating: ";

// The record's first lines, each with its newline.
std::string nameLine(std::string_view name);
std::string endingTimeLine(const LocalTime& time);
std::string startingTimeLine(const LocalTime& time);

// "add/subtract", "add" or "subtract", as the description lines say it.
std::string_view operationsText(Operations operations);

// Lines 7 and 8 of a record, with their newlines.
std::string formLine(const ProblemSettings& settings);
std::string operandsLine(const ProblemSettings& settings);

// Seconds as the log writes them: the general form of %g.
std::string secondsText(double seconds);

// The whole record, ten lines.
std::string formatRecord(const TestRecord& record);

}  // namespace mixdrill
