#include "history/seen_tests.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <new>
#include <optional>

#include "history/key_mix.h"

namespace mixdrill {
namespace {

std::uint64_t textKey(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

// A text of up to 7 bytes as its bytes and its length, which tell it apart
// from every other such text without a hash; a longer one by its hash.
std::uint64_t shortTextKey(std::string_view text) {
    constexpr std::size_t kHeld = sizeof(std::uint64_t) - 1;
    if (text.size() > kHeld) {
        return textKey(text);
    }
    std::uint64_t key = text.size();
    for (const char c : text) {
        key = key << 8U | static_cast<unsigned char>(c);
    }
    return key;
}

// Both tables here are open-addressing tables of a power-of-two size, with
// linear probing, kept at most three quarters full, and 0 as the key of an
// empty slot.

// The slot that holds `key` (never 0), or the empty one where it goes;
// `keyAt(slot)` is the key a slot holds.
template <typename KeyAt>
std::size_t probe(std::size_t size, std::uint64_t key, const KeyAt& keyAt) {
    const std::size_t mask = size - 1;
    // Mixed again, so that keys alike in their low bits still spread out.
    std::size_t at = scrambled(key) & mask;
    while (keyAt(at) != 0 && keyAt(at) != key) {
        at = (at + 1) & mask;
    }
    return at;
}

// Whether a table of `size` slots holding `count` keys must grow.
bool overFull(std::size_t count, std::size_t size) {
    return count * 4 > size * 3;
}

// A few pages: a class's tests fit without growing.
constexpr std::size_t kFirstSize = 4096;

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Zeroed slots: an empty table. A large one starts on a huge page's
// boundary, so that huge pages can back all of it.
std::uint64_t* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint64_t);
    const std::size_t slack = bytes >= kHugePage ? kHugePage : 0;
    void* memory =
        mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto mapped = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t start = slack == 0 ? mapped : (mapped + slack - 1) & ~(slack - 1);
    if (start != mapped) {
        munmap(memory, start - mapped);
    }
    if (const std::size_t after = mapped + slack - start; after != 0) {
        munmap(reinterpret_cast<void*>(start + bytes), after);  // NOLINT(performance-no-int-to-ptr)
    }
    // Only advice. The casts align an address, which only an integer can do.
    void* const aligned = reinterpret_cast<void*>(start);  // NOLINT(performance-no-int-to-ptr)
    madvise(aligned, bytes, MADV_HUGEPAGE);
    return static_cast<std::uint64_t*>(aligned);
}

void release(std::uint64_t* slots, std::size_t count) {
    munmap(slots, count * sizeof(std::uint64_t));
}

}  // namespace

std::uint64_t SeenRecords::keyOf(const TestRecord& record) {
    const ProblemSettings& settings = record.settings;
    // The small numbers of a whole record (each below 2^16) side by side in
    // one word, so that a few folds take them all.
    const auto field = [](auto value, unsigned shift) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(value)) << shift;
    };
    const std::uint64_t counts = field(record.right, 0) | field(record.problemCount, 16) |
                                 field(record.score, 32) | field(settings.low, 48);
    const std::uint64_t choices = field(settings.high, 0) | field(settings.operations, 16) |
                                  field(settings.noNegative, 24) |
                                  (settings.seed ? std::uint64_t{*settings.seed} + 1 : 0) << 25;
    // Three parts worked out side by side, then folded together: the
    // processor overlaps them, where one long chain of folds waited on each.
    const std::uint64_t test = testKey(record.name, record.started);
    const std::uint64_t ending = folded(static_cast<std::uint64_t>(record.ended.sortKey()),
                                        shortTextKey(record.elapsedText));
    const std::uint64_t numbers = folded(scrambled(counts), choices);
    return folded(folded(test, ending), numbers);
}

std::uint64_t testKey(std::string_view learner, const LocalTime& started) {
    return folded(textKey(learner), static_cast<std::uint64_t>(started.sortKey()));
}

FingerprintSet::FingerprintSet() : slots_(allocate(kFirstSize)), size_(kFirstSize) {}

FingerprintSet::~FingerprintSet() {
    release(slots_, size_);
}

std::size_t FingerprintSet::slotOf(std::uint64_t key) const {
    return probe(size_, key, [this](std::size_t slot) { return slots_[slot]; });
}

bool FingerprintSet::insert(std::uint64_t key) {
    key = stored(key);
    const std::size_t at = slotOf(key);
    if (slots_[at] == key) {
        return false;
    }
    slots_[at] = key;
    if (overFull(++used_, size_)) {
        grow();
    }
    return true;
}

void FingerprintSet::prefetch(std::uint64_t key) const {
    __builtin_prefetch(&slots_[scrambled(stored(key)) & (size_ - 1)]);
}

bool FingerprintSet::contains(std::uint64_t key) const {
    key = stored(key);
    return slots_[slotOf(key)] == key;
}

void FingerprintSet::reserve(std::size_t count) {
    std::size_t size = size_;
    while (overFull(count, size)) {
        size *= 2;
    }
    if (size != size_) {
        resize(size);
    }
}

void FingerprintSet::grow() {
    resize(size_ * 2);
}

void FingerprintSet::resize(std::size_t size) {
    std::uint64_t* const old = slots_;
    const std::size_t oldSize = size_;
    slots_ = allocate(size);
    size_ = size;
    for (std::size_t i = 0; i < oldSize; ++i) {
        if (old[i] != 0) {
            slots_[slotOf(old[i])] = old[i];
        }
    }
    release(old, oldSize);
}

SeenRecords::Verdict SeenRecords::offer(const TestRecord& record, bool keep) {
    const std::int64_t ended = record.ended.sortKey();
    if (ended < latestEnd_) {
        return Verdict::kOutOfOrder;
    }
    std::optional<std::uint64_t> key;
    if (ended > latestEnd_) {
        latestEnd_ = ended;
        firstOfSecond_ = &record;
        forgetTheSecond();
    } else {
        // In order, the record offered last ended in this second too.
        letGoOfLastRecord();
        key = keyOf(record);
        if (!noteInTheSecond(*key)) {
            return Verdict::kRepeat;
        }
    }
    if (keep) {
        kept_.push_back(key ? *key : keyOf(record));
    }
    return Verdict::kFirst;
}

// A few records end in one second: a short list is fastest. Many (a clock
// that stood still, a crafted log) go in a table, so that each costs the
// same however many there are.
bool SeenRecords::noteInTheSecond(std::uint64_t key) {
    constexpr std::size_t kFew = 32;
    if (manyInTheSecond_.empty()) {
        if (std::find(sameSecond_.begin(), sameSecond_.end(), key) != sameSecond_.end()) {
            return false;
        }
        if (sameSecond_.size() < kFew) {
            sameSecond_.push_back(key);
            return true;
        }
        manyInTheSecond_.insert(sameSecond_.begin(), sameSecond_.end());
    }
    return manyInTheSecond_.insert(key).second;
}

void SeenRecords::forgetTheSecond() {
    sameSecond_.clear();
    if (!manyInTheSecond_.empty()) {
        manyInTheSecond_ = {};  // a new table: clearing a large one costs its size each time
    }
}

void SeenRecords::letGoOfLastRecord() {
    if (firstOfSecond_ != nullptr) {
        noteInTheSecond(keyOf(*firstOfSecond_));
        firstOfSecond_ = nullptr;
    }
}

void SeenRecords::breakOrder(std::size_t expected) {
    inOrder_ = false;
    all_.reserve(expected);
    for (const std::uint64_t key : kept_) {
        all_.insert(key);
    }
    kept_ = {};
    forgetTheSecond();
    firstOfSecond_ = nullptr;
}

namespace {

// A per-problem test: its learner and its starting time exactly as written,
// and its identity where the line has one (the reader's fingerprint).
std::uint64_t answerTestKey(const ProblemLine& answer) {
    return answer.testKey;
}

}  // namespace

bool SeenAnswers::firstTime(const ProblemLine& answer) {
    if (!answer.place || *answer.place > kPlacesInAWord) {
        return others_.insert(keyOf(answer));
    }
    Test& test = testOf(answerTestKey(answer));
    const std::uint64_t place = std::uint64_t{1} << (*answer.place - 1);
    const bool first = (test.places & place) == 0;
    test.places |= place;
    return first;
}

SeenAnswers::Test& SeenAnswers::testOf(std::uint64_t key) {
    key = key == 0 ? 1 : key;
    if (tests_[lastTest_].key == key) {
        return tests_[lastTest_];
    }
    const auto slotOf = [this](std::uint64_t wanted) {
        return probe(tests_.size(), wanted, [this](std::size_t slot) { return tests_[slot].key; });
    };
    if (overFull(testCount_ + 1, tests_.size())) {
        std::vector<Test> old(tests_.size() * 2);
        old.swap(tests_);
        for (const Test& test : old) {
            if (test.key != 0) {
                tests_[slotOf(test.key)] = test;
            }
        }
    }
    const std::size_t at = slotOf(key);
    if (tests_[at].key == 0) {
        tests_[at].key = key;
        ++testCount_;
    }
    lastTest_ = at;
    return tests_[at];
}

namespace {

// Four bits a mistake, in the order named.
std::uint64_t packedMistakes(const MistakeList& mistakes) {
    std::uint64_t packed = 0;
    for (const Mistake mistake : mistakes) {
        packed = packed << 4U | static_cast<std::uint64_t>(mistake);
    }
    return packed;
}

}  // namespace

std::uint64_t SeenAnswers::keyOf(const ProblemLine& answer) {
    const std::uint64_t test = answerTestKey(answer);
    if (answer.place) {
        return folded(test, static_cast<std::uint64_t>(*answer.place));
    }
    const std::uint64_t problem = packedOperands(answer.first, answer.second);
    const std::uint64_t judged = static_cast<std::uint64_t>(answer.number) |
                                 static_cast<std::uint64_t>(answer.verdict) << 8 |
                                 static_cast<std::uint64_t>(answer.sign) << 24 |
                                 (answer.review ? std::uint64_t{1} : 0) << 32 |
                                 (answer.formNamedOnReading ? std::uint64_t{1} : 0) << 33;
    std::uint64_t key = folded(test, textKey(answer.testStart));
    for (const std::uint64_t value :
         {problem, judged, packedMistakes(answer.mistakes), textKey(answer.reply),
          static_cast<std::uint64_t>(answer.seconds)}) {
        key = folded(key, value);
    }
    return key;
}

}  // namespace mixdrill
