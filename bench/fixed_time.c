/* A fixed clock for a benchmark's drill: time() gives the seconds in
   MIXDRILL_FIXED_TIME (0 when it is not set). Loaded with LD_PRELOAD. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t* out) {
    const char* fixed = getenv("MIXDRILL_FIXED_TIME");
    time_t now = fixed ? (time_t)strtoll(fixed, 0, 10) : 0;
    if (out) {
        *out = now;
    }
    return now;
}
