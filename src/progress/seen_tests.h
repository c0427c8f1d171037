#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/local_time.h"
#include "records/test_record.h"

namespace mixdrill {

// Remembers which tests have been read, so that a test found twice (the same
// log named twice, or one copied into two logs) is counted once. Each test
// costs one small entry: a 64-bit fingerprint and where it was first met.
class SeenTests {
public:
    // A record's fingerprint, from all that it holds.
    static std::uint64_t keyOf(const TestRecord& record);
    // A test in the per-problem log, known by its learner and starting time.
    static std::uint64_t keyOf(std::string_view learner, const LocalTime& started);

    // True the first time a test is met. With `withinSource`, a test met
    // before in the same source (the lines of one test in a per-problem log)
    // is not a repeat either.
    bool firstTime(std::uint64_t key, int source, bool withinSource = false);

    SeenTests();
    ~SeenTests();
    SeenTests(const SeenTests&) = delete;
    SeenTests& operator=(const SeenTests&) = delete;

private:
    // An open-addressing table (linear probing, at most three quarters
    // full): one small slot a test, no allocation a test, and a lookup that
    // touches one cache line, where a node-based map spent most of a
    // summary's time. Its memory comes straight from the system, in huge
    // pages where it allows them: a table of millions of tests in small pages
    // spent more time in page faults than in reading.
    struct Slot {
        std::uint64_t key;  // 0: empty
        std::int64_t source;
    };
    static Slot* allocate(std::size_t count);
    static void release(Slot* slots, std::size_t count);
    void grow();

    Slot* slots_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

}  // namespace mixdrill
