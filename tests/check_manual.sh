#!/bin/sh
# Renders each manual page given and fails on any warning from the formatter,
# at man's width of 80 columns and at 72.
status=0
for page in "$@"; do
    warnings=$(groff -ww -man -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        status=1
    fi
    # At a terminal's width and at a narrower one (a window beside another),
    # every line is broken and adjusted without a word from the formatter.
    for width in 80 72; do
        if ! warnings=$(MANWIDTH=$width man -l "$page" 2>&1 >/dev/null); then
            echo "$page: man -l cannot render it at $width columns"
            status=1
        elif [ -n "$warnings" ]; then
            echo "$page at $width columns: $warnings"
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "manual pages render cleanly: $*"
exit "$status"
