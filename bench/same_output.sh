#!/usr/bin/env bash
# Writes what `vantrel check` reports on every document of the test corpora, the modern pages and
# any further folders (their HTML and CSS: real pages, the style sheets of the CSS bench) into OUTDIR, one file per
# folder, with the message limits lifted; two runs compared with `diff -r` show whether a change of
# structure changed any finding. Prints the number of documents checked. Run by hand, never in CI.
#
#   bench/same_output.sh VANTREL OUTDIR [FOLDER...]
#
# Minified style sheets (*.min.css) are left out: they repeat their readable twins.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$(realpath "$1")
out=$2
shift 2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/lift_limits.sh" "$vantrel" "$work"

total=0
check_folder() {
    local name=$1 folder=$2 kinds=$3 list=$work/list
    local others=()
    [ "$kinds" = all ] && others=(-o -name '*.js' -o -name '*.json' -o -name '*.txt' -o -name '*.appcache' -o -name '*.manifest')
    find -L "$folder" -type f \( -name '*.html' -o -name '*.htm' -o -name '*.xhtml' -o -name '*.css' "${others[@]}" \) \
        ! -name '*.min.css' ! -name 'README*' -print0 | LC_ALL=C sort -z >"$list"
    total=$((total + $(tr -cd '\0' <"$list" | wc -c)))
    # One process per batch keeps a crash from hiding the rest; the order is fixed by the sort.
    (cd "$folder" && xargs -0 -n 200 env VANTREL_HOME="$work/home" LANG=en_US.UTF-8 TZ=UTC \
        "$vantrel" check --options "$work/limits.veo" <"$list" 2>&1 || true) \
        | sed "s#$folder/##g" >"$out/$name.txt"
}

check_folder corpus "$here/../tests/corpus" all
check_folder modern-pages "$here/modern-pages" all
for folder in "$@"; do
    check_folder "$(echo "$folder" | tr '/' '_')" "$(realpath "$folder")" markup
done
echo "same_output: $total documents checked into $out"
