#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace mixdrill::testing {

// Sets the time zone (TZ) for one scope and puts the old setting back after.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        set(zone);
    }
    ~ZoneGuard() { old_ ? set(old_->c_str()) : unset(); }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    static void set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    static void unset() {
        unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> old_;
};

}  // namespace mixdrill::testing
