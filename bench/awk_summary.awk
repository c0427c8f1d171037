# The baseline the summariser is measured against: tests and mean grade per
# learner, nothing validated, as a one-line awk summary would do it (the name
# loses a CR too, for the lines that end in CR LF).
# Usage: mawk -f bench/awk_summary.awk LOG
/^Test results for / { n = substr($0, 18); sub(/:\r?$/, "", n) }
/grade [0-9]+%/ {
    match($0, /grade [0-9]+%/)
    g = substr($0, RSTART + 6, RLENGTH - 7)
    t[n]++
    s[n] += g
}
END { for (k in t) print k, t[k], s[k] / t[k] }
