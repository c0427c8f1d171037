#pragma once

#include <ostream>

#include "progress/class_report.h"

namespace mixdrill {

// The summary as one JSON document, for scripts:
//
//   {"learners":[{"name":"Ada","tests":3,"first":"2026-12-07","last":...,
//     "latest_grade":90,"latest_letter":"A","best_grade":90,"mean_grade":73,
//     "best_score":20,"latest_score":20,"mean_seconds":54.3,
//     "recent":[{"ended":"2026-12-07T14:01:13","grade":70,"score":6},...],
//     "answers":30,"skills":[{"skill":"borrowing","answers":8,"right":4,
//     "accuracy":50},...],"mistakes":[{"mistake":"no regrouping","count":3}],
//     "missed":[{"problem":"2 1/3  -  1 1/2","count":2}],
//     "review":{"missed":8,"put_right":6}}, ...],
//    "total":{"learners":4,"tests":7,"first":...,"last":...,"mean_grade":79,
//     "mean_seconds":31.9}}
//
// Learners are sorted by name; "first" and "last" are null for a learner
// known only from the per-problem log. Bytes that are not UTF-8 become U+FFFD.
void writeJsonSummary(std::ostream& out, const ClassReport& report);

}  // namespace mixdrill
