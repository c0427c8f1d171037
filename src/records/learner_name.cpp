#include "records/learner_name.h"

namespace mixdrill {

bool sameLearner(std::string_view a, std::string_view b) {
    return learnerKey(a) == learnerKey(b);
}

std::string learnerKey(std::string_view name) {
    return std::string(name);
}

}  // namespace mixdrill
