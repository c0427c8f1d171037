#!/bin/sh
# Renders each manual page given and fails on any warning from the formatter.
status=0
for page in "$@"; do
    warnings=$(groff -ww -man -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        status=1
    fi
    if ! MANWIDTH=80 man -l "$page" >/dev/null 2>&1; then
        echo "$page: man -l cannot render it"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "manual pages render cleanly: $*"
exit "$status"
