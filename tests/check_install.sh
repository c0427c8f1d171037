#!/bin/sh
# Installs the build in $1 to a temporary prefix and checks what lands there.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/mixdrill" || { echo "bin/mixdrill missing"; exit 1; }
test -f "$prefix/share/man/man6/mixdrill.6" || { echo "man6/mixdrill.6 missing"; exit 1; }
test -x "$prefix/bin/mixdrill-progress" || { echo "bin/mixdrill-progress missing"; exit 1; }
test -f "$prefix/share/man/man1/mixdrill-progress.1" || { echo "man1/mixdrill-progress.1 missing"; exit 1; }
# The installed drill runs: with no input it greets and ends with status 0.
out=$(cd "$prefix" && "$prefix/bin/mixdrill" </dev/null)
case $out in
    "Quillmont Software -- add/subtract mixed numbers(ez)"*) ;;
    *) echo "installed drill printed: $out"; exit 1 ;;
esac
"$prefix/bin/mixdrill-progress" --version >/dev/null
echo "installed: bin/mixdrill bin/mixdrill-progress, their manual pages"
