#!/bin/sh
# Installs the build in $1 to a temporary prefix and checks what lands there.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/mixdrill bin/mixdrill-progress; do
    test -x "$prefix/$file" || { echo "$file missing"; exit 1; }
done
for file in share/man/man6/mixdrill.6.gz share/man/man1/mixdrill-progress.1.gz \
    share/doc/mixdrill/README.md share/doc/mixdrill/LICENSE share/doc/mixdrill/copyright \
    share/doc/mixdrill/changelog.gz \
    share/bash-completion/completions/mixdrill \
    share/bash-completion/completions/mixdrill-progress \
    share/applications/mixdrill.desktop; do
    test -f "$prefix/$file" || { echo "$file missing"; exit 1; }
done
# The installed drill runs: with no input it greets and ends with status 0.
out=$(cd "$prefix" && "$prefix/bin/mixdrill" </dev/null)
case $out in
    "Quillmont Software -- add/subtract mixed numbers(ez)"*) ;;
    *) echo "installed drill printed: $out"; exit 1 ;;
esac
"$prefix/bin/mixdrill-progress" --version >/dev/null
# The completions offer the programs' options.
completes() {  # program, its completion function, a word, what it must offer
    offered=$(bash -c ". '$prefix/share/bash-completion/completions/$1'
        COMP_WORDS=($1 $3); COMP_CWORD=1; $2; echo \"\${COMPREPLY[*]}\"")
    [ "$offered" = "$4" ] || { echo "$1 $3 completes to '$offered', not '$4'"; exit 1; }
}
completes mixdrill _mixdrill --v --version
completes mixdrill-progress _mixdrill_progress --l --learner
echo "installed: both programs, their manual pages, completions and documents"
