/*
 * Gathers test records and per-problem answers into one set of stats for each learner, and answers
 * questions about the whole class from them. A name is looked up first against the line before,
 * then among the spellings met, and only then by its folded key. Learners with something kept and
 * learners met outside the chosen dates sit in two tables of the same shape; comparing their keys,
 * and the class list's, tells who is absent, not started or unlisted. The log has to be announced
 * before its records are added, since each add credits the file then current.
 */
#include "progress/learner_summary.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "records/grade_table.h"
#include "records/learner_name.h"

namespace mixdrill {

// The checks for a first test read the count as it was before this one, so the count may only go
// up after the last of them.
void LearnerStats::add(const TestRecord& record, std::int64_t order) {
    const When when{record.ended.sortKey(), record.started.sortKey(), order};
    const std::int64_t day = record.started.dayKey();
    // Days are compared, not times: of several tests on the earliest day, the one read first
    // stays.
    if (tests == 0 || day < first.dayKey()) {
        first = record.started;
    }
    if (tests == 0 || day > last.dayKey()) {
        last = record.started;
    }
    // The order read breaks ties, so of two tests with the same start and end the one read later
    // counts as the latest.
    if (tests == 0 || when > latest) {
        latest = when;
        latestGrade = record.grade;
        latestScore = record.score;
    }
    bestGrade = tests == 0 ? record.grade : std::max(bestGrade, record.grade);
    bestScore = tests == 0 ? record.score : std::max(bestScore, record.score);
    gradeSum += record.grade;
    elapsedSum += record.elapsed;
    ++tests;
    // A learner's tests nearly all share the settings first met.
    if (!settingsUsed.empty() &&
        sameProblemsDrawn(settingsUsed.front().settings, record.settings)) {
        ++settingsUsed.front().tests;
    } else {
        countSettings(record.settings);
    }
    // Out of order, most tests are older than all those kept: one comparison,
    // with no look into the ring, turns them away.
    if (recent_.size() < kRecentLength || oldestKept_ < when) {
        offerRecent({when, record.started, record.ended, record.grade, record.score, record.elapsed,
                     record.settings});
    }
}

// Called when the front entry does not match. New settings go to the back with a count of 1, which
// keeps the order first met and leaves the front entry in place for the quick check in add.
void LearnerStats::countSettings(const ProblemSettings& settings) {
    const auto used = std::find_if(
        settingsUsed.begin(), settingsUsed.end(),
        [&](const SettingsUsed& seen) { return sameProblemsDrawn(seen.settings, settings); });
    if (used != settingsUsed.end()) {
        ++used->tests;
    } else {
        settingsUsed.push_back({settings, 1});
    }
}

// Keeps a test newer than the oldest kept, or any while there are fewer than
// kRecentLength.
void LearnerStats::offerRecent(const RecentTest& test) {
    const std::size_t kept = recent_.size();
    const bool full = kept == kRecentLength;
    // The newest sits just before the oldest, going round: with 50 kept and the oldest at 3 it is
    // at 2, and with the oldest at 0 it is the last. With nothing kept the subtraction wraps, so
    // the next line must test for an empty ring before it indexes.
    const std::size_t newest = (oldestRecent_ == 0 ? kept : oldestRecent_) - 1;
    if (kept == 0 || recent_[newest].when < test.when) {
        // The newest: it takes the oldest's place once there are enough.
        if (full) {
            recent_[oldestRecent_] = test;
            // The slot after the one overwritten now holds the oldest; from 49 this goes back to
            // 0.
            oldestRecent_ = (oldestRecent_ + 1) % kRecentLength;
        } else {
            recent_.push_back(test);
        }
        oldestKept_ = recent_[oldestRecent_].when;
        return;
    }
    // Older than the newest: put in its place among them, in order.
    const auto byTime = [](const RecentTest& a, const RecentTest& b) { return a.when < b.when; };
    // Unrolls the ring so that the oldest is at the front and the whole vector is in time order,
    // which the binary search below needs. Until the ring is full the oldest is already at 0 and
    // nothing moves.
    std::rotate(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(oldestRecent_),
                recent_.end());
    oldestRecent_ = 0;
    if (full) {
        // The front is the oldest, and add has already checked that the new test is later than it,
        // so this is the one to drop.
        recent_.erase(recent_.begin());
    }
    recent_.insert(std::upper_bound(recent_.begin(), recent_.end(), test, byTime), test);
    oldestKept_ = recent_.front().when;
}

int LearnerStats::meanGrade() const {
    return mixdrill::meanGrade(gradeSum, tests);
}

double LearnerStats::meanSeconds() const {
    return tests == 0 ? 0 : elapsedSum / static_cast<double>(tests);
}

// Joins the two stretches of the ring: from the oldest to the end of the vector, then from its
// beginning up to the oldest.
std::vector<LearnerStats::RecentTest> LearnerStats::recent() const {
    std::vector<RecentTest> ordered;
    ordered.reserve(recent_.size());
    const auto oldest = recent_.begin() + static_cast<std::ptrdiff_t>(oldestRecent_);
    ordered.insert(ordered.end(), oldest, recent_.end());
    ordered.insert(ordered.end(), recent_.begin(), oldest);
    return ordered;
}

std::vector<int> LearnerStats::trend() const {
    const auto ordered = recent();
    // How many of the oldest to pass over: 30 when 50 are kept, none when 12 are.
    const std::size_t skipped = ordered.size() - std::min(ordered.size(), kTrendLength);
    std::vector<int> grades;
    for (auto test = ordered.begin() + static_cast<std::ptrdiff_t>(skipped); test != ordered.end();
         ++test) {
        grades.push_back(test->grade);
    }
    return grades;
}

std::vector<const LearnerSummary::Learner*> LearnerSummary::learners() const {
    std::vector<const Learner*> sorted;
    sorted.reserve(learners_.size());
    for (const auto& entry : learners_) {
        // Points into the map's own nodes, which stay where they are when the table grows.
        sorted.push_back(&entry.second.learner);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Learner* a, const Learner* b) { return a->first < b->first; });
    return sorted;
}

std::vector<const LearnerSummary::Learner*> LearnerSummary::testedLearners() const {
    auto tested = learners();
    std::erase_if(tested, [](const Learner* learner) { return learner->second.tests == 0; });
    return tested;
}

// The means are taken over tests, not over learners: three tests summing to 210 and another
// learner's single 90 give 300 / 4 = 75, not the 80 that averaging 70 and 90 would give.
ClassTotals LearnerSummary::totals() const {
    ClassTotals totals;
    std::int64_t gradeSum = 0;
    double elapsedSum = 0;
    for (const Learner* learner : learners()) {
        const LearnerStats& stats = learner->second;
        if (stats.tests == 0) {
            ++totals.untested;
            continue;
        }
        ++totals.learners;
        totals.tests += stats.tests;
        gradeSum += stats.gradeSum;
        elapsedSum += stats.elapsedSum;
        const std::string first = stats.first.dateText();
        const std::string last = stats.last.dateText();
        // Dates written year first sort as text the way the calendar does. An empty text sorts
        // before any date, so the minimum needs its own case for the first learner and the maximum
        // does not.
        totals.firstDay = totals.firstDay.empty() ? first : std::min(totals.firstDay, first);
        totals.lastDay = std::max(totals.lastDay, last);
    }
    totals.notStarted = static_cast<std::int64_t>(notStartedLearners().size());
    totals.meanGrade = mixdrill::meanGrade(gradeSum, totals.tests);
    totals.meanSeconds = totals.tests == 0 ? 0 : elapsedSum / static_cast<double>(totals.tests);
    return totals;
}

std::string learnersText(const ClassTotals& totals) {
    const auto all =
        static_cast<std::size_t>(totals.learners + totals.untested + totals.notStarted);
    // Learners without a test are counted in the total even where the sentence does not mention
    // them: 3 tested, 1 untested and 2 not started read as "6 learners (3 with tests, 2 not
    // started)".
    const char* sentence =
        totals.notStarted > 0
            ? trn("{count} learner ({tested} with tests, {unstarted} not started)",
                  "{count} learners ({tested} with tests, {unstarted} not started)", all)
        : totals.untested > 0 ? trn("{count} learner ({tested} with tests)",
                                    "{count} learners ({tested} with tests)", all)
                              : trn("{count} learner", "{count} learners", all);
    return fillNamed(sentence, {{"count", std::to_string(all)},
                                {"tested", std::to_string(totals.learners)},
                                {"unstarted", std::to_string(totals.notStarted)}});
}

void LearnerSummary::noteOutsideDates(std::string_view name, const LocalTime& started) {
    if (lastSeen_.named == nullptr || name != *lastSeen_.spelling) {
        lastSeen_ = namedIn(seen_, seenSpellings_, name);
    }
    respell(lastSeen_, started);
}

std::vector<std::string> LearnerSummary::absentLearners() const {
    std::vector<std::string> absent;
    if (datesChosen_) {
        for (const auto& [key, seen] : seen_) {
            if (!learners_.contains(key)) {
                absent.push_back(seen.learner.first);
            }
        }
    } else {
        // This lowest value is never subtracted from: with no learners the second loop does not
        // run either, and otherwise the first loop has replaced it.
        std::int64_t latestDay = std::numeric_limits<std::int64_t>::min();
        for (const auto& entry : learners_) {
            latestDay = std::max(latestDay, entry.second.latestStart.daysSinceEpoch());
        }
        for (const auto& entry : learners_) {
            // Exactly kAbsentDays behind is still present: with the latest day at 100, a learner
            // last met on 93 is not absent and one on 92 is.
            if (latestDay - entry.second.latestStart.daysSinceEpoch() > kAbsentDays) {
                absent.push_back(entry.second.learner.first);
            }
        }
    }
    std::sort(absent.begin(), absent.end());
    return absent;
}

std::vector<std::string> LearnerSummary::notStartedLearners() const {
    std::vector<std::string> notStarted;
    // Without a class list this goes over an empty one, so nobody is reported.
    for (const std::string& name : classList_.value_or(std::vector<std::string>{})) {
        const std::string key = learnerKey(name);
        if (!learners_.contains(key) && !seen_.contains(key)) {
            notStarted.push_back(name);
        }
    }
    return notStarted;
}

std::vector<std::string> LearnerSummary::unlistedLearners() const {
    std::vector<std::string> unlisted;
    if (!classList_) {
        return unlisted;
    }
    std::unordered_set<std::string> listed;
    for (const std::string& name : *classList_) {
        listed.insert(learnerKey(name));
    }
    for (const Table* table : {&learners_, &seen_}) {
        for (const auto& [key, named] : *table) {
            // A learner in both tables is reported once, from learners_, with the spelling shown
            // there.
            if (!listed.contains(key) && (table == &learners_ || !learners_.contains(key))) {
                unlisted.push_back(named.learner.first);
            }
        }
    }
    std::sort(unlisted.begin(), unlisted.end());
    return unlisted;
}

const LearnerSummary::Learner* LearnerSummary::learnerNamed(std::string_view name) const {
    const auto found = learners_.find(learnerKey(name));
    return found == learners_.end() ? nullptr : &found->second.learner;
}

const LearnerStats* LearnerSummary::find(std::string_view name) const {
    const Learner* learner = learnerNamed(name);
    return learner == nullptr ? nullptr : &learner->second;
}

// The two tables passed must belong together, since the spellings hold pointers into the learners'
// table. Those pointers, and the ones returned, outlast later insertions because the maps do not
// move their elements.
LearnerSummary::Spelled LearnerSummary::namedIn(Table& table, Spellings& spellings,
                                                std::string_view name) {
    if (const auto spelled = spellings.find(name); spelled != spellings.end()) {
        return {&spelled->first, spelled->second};
    }
    std::string key = learnerKey(name);
    auto found = table.find(key);
    if (found == table.end()) {
        // A new entry starts with the lowest possible spelledAt, so the respell that follows
        // always gives it a name.
        found = table.emplace(std::move(key), Named{}).first;
    }
    const auto spelled = spellings.emplace(std::string(name), &found->second).first;
    return {&spelled->first, spelled->second};
}

LearnerStats& LearnerSummary::statsOf(std::string_view name, const LocalTime& started) {
    if (previous_.named == nullptr || name != *previous_.spelling) {
        previous_ = namedIn(learners_, learnerSpellings_, name);
    }
    respell(previous_, started);
    return previous_.named->learner.second;
}

void LearnerSummary::respell(const Spelled& spelled, const LocalTime& started) {
    Named& named = *spelled.named;
    // On equal starts the later call wins. A record older than the latest changes neither the
    // shown name nor latestStart, so logs can be read out of order.
    if (const std::int64_t at = started.sortKey(); at >= named.spelledAt) {
        // Comparing pointers is enough, as each spelling is stored once in its table.
        if (named.spelling != spelled.spelling) {
            named.spelling = spelled.spelling;
            named.learner.first = *spelled.spelling;
        }
        named.spelledAt = at;
        named.latestStart = started;
    }
}

void LearnerSummary::add(const TestRecord& record) {
    LearnerStats& stats = statsOf(record.name, record.started);
    // The number handed out here is also the count of tests that tests() returns.
    stats.add(record, order_++);
    stats.sources.add(source_);
}

void LearnerSummary::addAnswer(const ProblemLine& answer) {
    // This makes the learner if need be, so one known only from answers has stats with no tests;
    // totals counts them as untested.
    LearnerStats& stats = statsOf(answer.learner, answer.started);
    stats.addAnswer(answer);
    stats.sources.add(source_);
    hasAnswers_ = true;
}

}  // namespace mixdrill
