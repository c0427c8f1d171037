#include "history/test_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mixdrill {
namespace {

// A test of `name`'s that ended on 2026-12-DAY at 14:MINUTE.
TestRecord testOf(const std::string& name, int day, int minute, int right = 7) {
    TestRecord record;
    record.name = name;
    record.started = {2026, 12, day, 14, minute, 0};
    record.ended = {2026, 12, day, 14, minute, 30};
    record.right = right;
    record.problemCount = 10;
    return record;
}

// The records read before, as a reader would hand them again: those it was
// shown, all but the last; none when they cannot be read again.
class RecordsShown final : public RecordsReadBefore {
public:
    explicit RecordsShown(bool readable) : readable_(readable) {}

    void show(const TestRecord& record) { shown_.push_back(record); }
    int timesReadAgain() const { return timesReadAgain_; }

    std::size_t expectedCount() const override { return shown_.size(); }
    bool canReadAgain() const override { return readable_; }
    void readAgain(const std::function<void(const TestRecord&)>& take) override {
        ++timesReadAgain_;
        for (std::size_t i = 0; readable_ && i + 1 < shown_.size(); ++i) {
            take(shown_[i]);
        }
        shown_.clear();
    }

private:
    bool readable_;
    std::vector<TestRecord> shown_;
    int timesReadAgain_ = 0;
};

// Which of `records` the filter takes, as a string of '+' (taken) and '-'.
std::string taken(TestFilter& filter, RecordsShown* shown, const std::vector<TestRecord>& records) {
    std::string marks;
    for (const TestRecord& record : records) {
        if (shown != nullptr) {
            shown->show(record);
        }
        marks += filter.wantsRecord(record) ? '+' : '-';
    }
    filter.endRecordsLog();
    return marks;
}

TEST(TestFilterTest, TakesEachTestOnceInOrderOrNot) {
    const TestRecord adaFirst = testOf("Ada", 7, 0);
    const TestRecord benFirst = testOf("Ben", 7, 5);
    const TestRecord adaSecond = testOf("Ada", 8, 0);
    const TestRecord adaSecondOther = testOf("Ada", 8, 0, 9);  // another test in the same second
    struct Case {
        const char* what;
        std::vector<TestRecord> records;
        std::string taken;
        std::int64_t duplicates;
    };
    const std::vector<Case> cases = {
        {"in order", {adaFirst, benFirst, adaSecond}, "+++", 0},
        {"a repeat in the same second",
         {adaFirst, adaSecond, adaSecondOther, adaSecond},
         "+++-",
         1},
        {"a log read twice", {adaFirst, benFirst, adaFirst, benFirst}, "++--", 2},
        {"out of order, then a repeat from before",
         {adaSecond, benFirst, adaFirst, adaSecond},
         "+++-",
         1},
    };
    for (const bool readable : {true, false}) {
        for (const Case& c : cases) {
            const LogChoice options;
            RecordsShown shown(readable);
            TestFilter filter(options, &shown);
            EXPECT_EQ(taken(filter, &shown, c.records), c.taken) << c.what << ", " << readable;
            EXPECT_EQ(filter.takeDuplicates(), c.duplicates) << c.what;
            EXPECT_EQ(filter.takeDuplicates(), 0) << c.what;
        }
    }
}

// The records read before the order broke are asked for once, only when the
// log can give them again; else the filter kept what it needed of them.
TEST(TestFilterTest, AsksForTheRecordsBeforeOnlyWhenTheOrderBreaks) {
    const LogChoice options;
    RecordsShown readable(true);
    TestFilter filter(options, &readable);
    EXPECT_EQ(taken(filter, &readable, {testOf("Ada", 7, 0), testOf("Ada", 8, 0)}), "++");
    EXPECT_EQ(readable.timesReadAgain(), 0);
    EXPECT_EQ(taken(filter, &readable, {testOf("Ben", 7, 30), testOf("Ada", 7, 0)}), "+-");
    EXPECT_EQ(readable.timesReadAgain(), 1);

    RecordsShown unreadable(false);
    TestFilter keeping(options, &unreadable);
    EXPECT_EQ(taken(keeping, &unreadable,
                    {testOf("Ada", 7, 0), testOf("Ada", 8, 0), testOf("Ada", 7, 0)}),
              "++-");
    EXPECT_EQ(unreadable.timesReadAgain(), 1);
}

TEST(TestFilterTest, TakesOnlyTheLearnerAndDaysAskedFor) {
    LogChoice options;
    options.learner = "ada";
    options.since = LocalTime{2026, 12, 8, 0, 0, 0};
    options.until = LocalTime{2026, 12, 9, 0, 0, 0};
    TestFilter filter(options);
    EXPECT_EQ(taken(filter, nullptr,
                    {testOf("Ada", 7, 0), testOf("Ada", 8, 0), testOf("Ben", 8, 5),
                     testOf("ADA", 9, 0), testOf("Ada", 10, 0)}),
              "-+-+-");
    EXPECT_TRUE(filter.takesLearner("Ada"));
    EXPECT_FALSE(filter.takesLearner("Ben"));
}

}  // namespace
}  // namespace mixdrill
