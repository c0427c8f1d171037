#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "records/local_time.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// A set of 64-bit fingerprints in an open-addressing table (linear probing,
// at most three quarters full): 8 bytes a slot, no allocation an entry, and a
// lookup that touches one cache line, where a node-based set spent most of a
// summary's time. Its memory comes straight from the system, in huge pages
// where it allows them: a table of millions of tests in small pages spent
// more time in page faults than in reading.
class FingerprintSet {
public:
    FingerprintSet();
    ~FingerprintSet();
    FingerprintSet(const FingerprintSet&) = delete;
    FingerprintSet& operator=(const FingerprintSet&) = delete;

    // True when the key was not in the set before.
    bool insert(std::uint64_t key);
    bool contains(std::uint64_t key) const;
    // Starts fetching the slot of `key` from memory, for an insert soon.
    void prefetch(std::uint64_t key) const;
    // Makes room for `count` keys at once, instead of growing step by step.
    void reserve(std::size_t count);

private:
    static std::uint64_t stored(std::uint64_t key) { return key == 0 ? 1 : key; }  // 0: empty
    std::size_t slotOf(std::uint64_t key) const;
    void grow();
    void resize(std::size_t size);

    std::uint64_t* slots_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

// Remembers which records have been read, so that a test found twice (the
// same log named twice, overlapping copies of a log, a record copied into
// another log) is counted once, at almost no cost for logs as classes write
// them: appended in the order tests end. While records come in that order, a
// repeat can only be among those that ended in the same second as the
// latest, so only those are compared. The first record that ended before
// one read earlier breaks the order: from then on each record is remembered
// for good (one 64-bit fingerprint), and the records read before it must be
// handed over first. Records of a log that cannot be read again are kept
// all along, so that they can be handed over from here.
class SeenRecords {
public:
    enum class Verdict { kFirst, kRepeat, kOutOfOrder };

    // A record's fingerprint, from all that it holds.
    static std::uint64_t keyOf(const TestRecord& record);

    bool inOrder() const { return inOrder_; }
    // While in order: a record read, which must stay as it is until the next
    // is offered or letGoOfLastRecord() is called; every record read must be
    // offered. On kOutOfOrder nothing is remembered of it. A record's
    // fingerprint is only worked out when the next ends in the same second,
    // or when the record is to be kept.
    Verdict offer(const TestRecord& record, bool keep);
    // The record offered last is about to go: what may still be needed of
    // it is worked out now.
    void letGoOfLastRecord();
    // Leaves the order behind: the kept records are remembered for good, and
    // so must be every other record read so far, through firstTime. Room is
    // made for about `expected` records.
    void breakOrder(std::size_t expected = 0);
    // Once the order is broken: true the first time a record is met.
    bool firstTime(std::uint64_t key) { return all_.insert(key); }
    // Once the order is broken: readies the check of a record to come.
    void prefetch(std::uint64_t key) const { all_.prefetch(key); }

private:
    // False when `key` ended in the latest second already.
    bool noteInTheSecond(std::uint64_t key);
    void forgetTheSecond();

    bool inOrder_ = true;
    std::int64_t latestEnd_ = 0;
    // The first record that ended at latestEnd_ while it is the only one, and
    // the fingerprints of those that ended then, once another did.
    const TestRecord* firstOfSecond_ = nullptr;
    std::vector<std::uint64_t> sameSecond_;
    std::unordered_set<std::uint64_t> manyInTheSecond_;  // all of them, once there are many
    std::vector<std::uint64_t> kept_;
    FingerprintSet all_;
};

// A test, known by its learner and starting time.
std::uint64_t testKey(std::string_view learner, const LocalTime& started);

// Remembers which answers of a per-problem log have been read, so that any
// set of overlapping copies, in any order, counts the answers of their union
// once. A line is known by its learner, its test's start, its test's
// identity (where it has one) and its place in the test; a line written
// without a place, by all it holds, so that only a line identical to it is
// its copy.
//
// A test's places are bits in one word beside the test's fingerprint, so an
// answer costs a bit, not a fingerprint of its own; and since a test's lines
// mostly come together, the test of the line before is kept at hand. Places
// past the word's bits, and lines without a place, cost a fingerprint each.
class SeenAnswers {
public:
    // A line's own fingerprint.
    static std::uint64_t keyOf(const ProblemLine& answer);

    // True the first time an answer is met.
    bool firstTime(const ProblemLine& answer);

private:
    struct Test {
        std::uint64_t key = 0;  // 0: an empty slot
        std::uint64_t places = 0;
    };
    static constexpr std::int64_t kPlacesInAWord = 64;

    Test& testOf(std::uint64_t key);

    std::vector<Test> tests_ = std::vector<Test>(1024);
    std::size_t testCount_ = 0;
    std::size_t lastTest_ = 0;  // the slot of the test met last
    FingerprintSet others_;
};

}  // namespace mixdrill
