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
    share/applications/mixdrill.desktop share/icons/hicolor/scalable/apps/mixdrill.svg \
    share/doc/mixdrill/examples/class.conf share/doc/mixdrill/examples/remove-learner \
    share/doc/mixdrill/docs/progress-report.png share/doc/mixdrill/docs/school-setup.md \
    share/doc/mixdrill/docs/teacher.md share/doc/mixdrill/docs/formats.md \
    share/doc/mixdrill/docs/benchmarks.md \
    share/locale/de/LC_MESSAGES/mixdrill.mo share/locale/es/LC_MESSAGES/mixdrill.mo \
    share/locale/fr/LC_MESSAGES/mixdrill.mo share/locale/pt_BR/LC_MESSAGES/mixdrill.mo; do
    test -f "$prefix/$file" || { echo "$file missing"; exit 1; }
done
# Every link of the installed documents to a file leads to an installed one.
for document in "$prefix"/share/doc/mixdrill/README.md "$prefix"/share/doc/mixdrill/docs/*.md; do
    [ -f "$document" ] || continue
    for target in $(grep -o '](\([^)]*\))' "$document" | sed 's/^](//; s/)$//; s/#.*//' |
        grep -v '^$\|^[a-z]*:'); do
        [ -e "$(dirname "$document")/$target" ] ||
            { echo "${document#"$prefix"/} links $target, which is not installed"; exit 1; }
    done
done
# The installed drill runs: with no input it greets and ends with status 0.
# Both run as on a fresh machine, whatever the caller's configuration.
program_env=$(cd "$(dirname "$0")/../scripts" && pwd)/program-env
out=$(cd "$prefix" && "$program_env" "$prefix/bin/mixdrill" </dev/null)
case $out in
    "Quillmont Software -- add/subtract mixed numbers(ez)"*) ;;
    *) echo "installed drill printed: $out"; exit 1 ;;
esac
"$program_env" "$prefix/bin/mixdrill-progress" --version >/dev/null
# The completions offer the programs' options, and files for an option's
# file, written either way: "--opt FILE" or "--opt=FILE" (which bash splits
# at "=" by default, and leaves whole where "=" does not break words).
files=$(mktemp -d)
trap 'rm -rf "$prefix" "$files"' EXIT
touch "$files/records.txt" "$files/week.html"
completes() {  # program, its completion function, the words ("|" between), what it must offer
    # shellcheck disable=SC2046 # one word per "|"
    offered=$(cd "$files" && bash -c '. "$1"; function=$2; shift 2
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); $function
        printf "%s\n" "${COMPREPLY[@]}" | sort | paste -s -d " " -' \
        sh "$prefix/share/bash-completion/completions/$1" "$2" "$1" $(echo "$3" | tr '|' ' '))
    [ "$offered" = "$4" ] || { echo "$1 $3 completes to '$offered', not '$4'"; exit 1; }
}
while read -r program function words offers; do
    completes "$program" "$function" "$words" "$offers"
done <<'EOF2'
mixdrill _mixdrill --v --version
mixdrill _mixdrill --pra --practice
mixdrill _mixdrill --records|rec records.txt
mixdrill _mixdrill --log|=|rec records.txt
mixdrill _mixdrill --records|= records.txt week.html
mixdrill _mixdrill --log=we --log=week.html
mixdrill _mixdrill --problems|=|1
mixdrill-progress _mixdrill_progress --l --learner
mixdrill-progress _mixdrill_progress --html|=|we week.html
mixdrill-progress _mixdrill_progress --html=rec --html=records.txt
mixdrill-progress _mixdrill_progress --since|=|2
mixdrill-progress _mixdrill_progress --cl --class
mixdrill-progress _mixdrill_progress --class|rec records.txt
mixdrill _mixdrill --lea --learner
mixdrill _mixdrill --class=rec --class=records.txt
EOF2
echo "installed: both programs, their manual pages, completions and documents"
