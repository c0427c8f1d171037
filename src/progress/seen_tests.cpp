/*
 * Reduces a test to a 64-bit key and looks that key up in a hash table that doubles as it fills. A
 * caller gets the key from keyOf() and passes it to firstTime(), which finds its slot or claims an
 * empty one. Slots are never emptied again, so a search may stop at the first empty slot. Only
 * keys are compared: two tests with equal keys count as one.
 */
#include "progress/seen_tests.h"

#include <sys/mman.h>

#include <bit>
#include <functional>
#include <new>

namespace mixdrill {
namespace {

// A fast, well-spread mix of 64 bits (splitmix64's finaliser).
std::uint64_t mixed(std::uint64_t value) {
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31U);
}

// Folds one more value into a fingerprint, order mattering.
std::uint64_t folded(std::uint64_t key, std::uint64_t value) {
    return mixed(std::rotl(key, 5) ^ mixed(value));
}

std::uint64_t textKey(std::string_view text) {
    // The standard promises equal hashes only within one run, so keys must not be stored for
    // another.
    return std::hash<std::string_view>{}(text);
}

// A few pages: a class's tests fit without growing.
constexpr std::size_t kFirstSize = 4096;

}  // namespace

std::uint64_t SeenTests::keyOf(const TestRecord& record) {
    const ProblemSettings& settings = record.settings;
    std::uint64_t key = keyOf(record.name, record.started);
    // The seed is shifted by one so that seed 0 (folded as 1) differs from no seed (folded as 0).
    for (const std::uint64_t value :
         {static_cast<std::uint64_t>(record.ended.sortKey()), textKey(record.elapsedText),
          static_cast<std::uint64_t>(record.right), static_cast<std::uint64_t>(record.problemCount),
          static_cast<std::uint64_t>(record.score), static_cast<std::uint64_t>(settings.low),
          static_cast<std::uint64_t>(settings.high),
          static_cast<std::uint64_t>(settings.operations),
          static_cast<std::uint64_t>(settings.noNegative),
          settings.seed ? std::uint64_t{*settings.seed} + 1 : 0}) {
        key = folded(key, value);
    }
    return key;
}

std::uint64_t SeenTests::keyOf(std::string_view learner, const LocalTime& started) {
    return folded(textKey(learner), static_cast<std::uint64_t>(started.sortKey()));
}

SeenTests::SeenTests() : slots_(allocate(kFirstSize)), size_(kFirstSize) {}

SeenTests::~SeenTests() {
    release(slots_, size_);
}

// Zeroed slots: an empty table.
SeenTests::Slot* SeenTests::allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(Slot);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    madvise(memory, bytes, MADV_HUGEPAGE);  // only advice: fine if refused
    return static_cast<Slot*>(memory);
}

void SeenTests::release(Slot* slots, std::size_t count) {
    // The count must be the one the slots were allocated with, or part of the mapping stays
    // behind.
    munmap(slots, count * sizeof(Slot));
}

bool SeenTests::firstTime(std::uint64_t key, int source, bool withinSource) {
    key = key == 0 ? 1 : key;  // 0 marks an empty slot
    // The size is a power of two, so the mask replaces a division: with 4096 slots, key 8195
    // starts at slot 3, and a search past slot 4095 wraps to 0.
    const std::size_t mask = size_ - 1;
    for (std::size_t at = key & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.key == key) {
            return withinSource && slot.source == source;
        }
        if (slot.key == 0) {
            slot = {key, source};
            // With 4096 slots, the 3073rd key triggers growth. The empty slots left over are what
            // ends the search loop. Growing releases the memory that `slot` refers to, so it must
            // not be used afterwards.
            if (++used_ * 4 > size_ * 3) {
                grow();
            }
            return true;
        }
    }
}

void SeenTests::grow() {
    Slot* const old = slots_;
    const std::size_t oldSize = size_;
    // If this throws, the old table and its size are still in place.
    slots_ = allocate(oldSize * 2);
    size_ = oldSize * 2;
    const std::size_t mask = size_ - 1;
    for (std::size_t i = 0; i < oldSize; ++i) {
        const Slot& slot = old[i];
        if (slot.key == 0) {
            continue;
        }
        // The wider mask can move a key: 4099 sat at slot 3 of 4096 and goes to slot 4099 of 8192.
        // Keys in the old table are distinct, so only an empty slot is looked for.
        std::size_t at = slot.key & mask;
        while (slots_[at].key != 0) {
            at = (at + 1) & mask;
        }
        slots_[at] = slot;
    }
    release(old, oldSize);
}

}  // namespace mixdrill
