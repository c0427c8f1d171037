#!/bin/sh
# Fails when the drill's code (src/quiz) includes the summariser's
# (src/progress) or the reverse, or when the code below both programs
# (src/config, src/files, src/history, src/records, src/problems,
# src/console) includes either: each program builds on what lies below it,
# never on the other.
# Usage: check_layers.sh SRC_DIR
src=${1:?usage: check_layers.sh SRC_DIR}
status=0
includes() {  # the lines of files in folders $1 that include a header of folder $2
    folders=$1 target=$2
    for folder in $folders; do
        (cd "$src" && grep -rHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$target/" "$folder")
    done | sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*/:#include /'
}
for layer in "quiz progress" "progress quiz" "config files history records problems console quiz" \
    "config files history records problems console progress"; do
    target=${layer##* }
    folders=${layer% *}
    found=$(includes "$folders" "$target")
    if [ -n "$found" ]; then
        echo "$found" | sed "s|\$| (src/$target is not to be included here)|"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "no include between src/quiz and src/progress, nor from below them"
exit "$status"
