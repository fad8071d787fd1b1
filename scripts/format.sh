#!/usr/bin/env bash
# Checks or applies the C++ style of .clang-format:
#
#   scripts/format.sh --check   lists the files clang-format would change; fails if there are any
#   scripts/format.sh --fix     formats those files in place, and lists them
#
# The files are the C and C++ sources that git knows of (tracked, or new and not ignored), less
# the tables under generated/ folders (their scripts write them, and a rewrite would undo any
# formatting) and src/language/Vocabulary.h, whose rows of words fuzz/make_dictionaries.py reads
# as written (clang-format would write the row of the keyword return as "return )").
# The style is fixed with clang-format 14 (Debian's clang-format package, which scripts/setup.sh
# installs); another version lays some lines out otherwise, so it is refused.
# CLANG_FORMAT names the program to run instead of the one on the PATH.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
if (($# != 1)) || { [ "$mode" != --check ] && [ "$mode" != --fix ]; }; then
  echo "usage: $0 --check | --fix" >&2
  exit 2
fi

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then formatter=$candidate; break; fi
  done
fi
if [ -z "$formatter" ] || ! command -v "$formatter" >/dev/null; then
  echo "format: no clang-format found; scripts/setup.sh installs it" >&2
  exit 2
fi
version=$("$formatter" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "format: $formatter is version ${version:-unknown}; the style is fixed with clang-format 14" >&2
  exit 2
fi

cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Deleted files that git still tracks are left out: there is nothing to format.
git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h' \
  | grep -z -v -E '(^|/)generated/' \
  | grep -z -v -x -F 'src/language/Vocabulary.h' \
  | while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done >"$work/sources"

# One clang-format per batch of files; each batch prints the files it would change, one line
# each, read from its reports (a report quotes the line of code after it, so only a report that
# names a file of the batch counts). A batch that fails without such a report (a file it cannot
# read, a bad style file) stops the run.
export FORMATTER=$formatter STYLE="file:$root/.clang-format"
if ! "$formatter" --style="$STYLE" --dump-config >/dev/null; then
  echo "format: $formatter cannot read .clang-format" >&2
  exit 2
fi
read -r -d '' REPORTS <<'AWK' || true
BEGIN { n = split(files, name, "\n"); for (i = 1; i <= n; i++) batch[name[i]] = 1 }
match($0, /:[0-9]+:[0-9]+: error: code should be clang-formatted \[-Wclang-format-violations\]$/) {
  file = substr($0, 1, RSTART - 1)
  if (file in batch && !(file in seen)) { seen[file] = 1; print file }
}
AWK
export REPORTS
# shellcheck disable=SC2016
xargs -0 -n 50 -P "${VANTREL_JOBS:-$(nproc)}" sh -c '
  out=$("$FORMATTER" --style="$STYLE" --dry-run --Werror --ferror-limit=1 "$@" 2>&1) && exit 0
  differ=$(printf "%s\n" "$out" | awk -v files="$(printf "%s\n" "$@")" "$REPORTS")
  if [ -z "$differ" ]; then printf "%s\n" "$out" | sed "s/^/format: /" >&2; exit 255; fi
  printf "%s\n" "$differ"
' sh <"$work/sources" | LC_ALL=C sort >"$work/differ"

count=$(wc -l <"$work/differ")
if [ "$mode" = --check ]; then
  if ((count)); then
    cat "$work/differ"
    echo "format: $count files differ from .clang-format; scripts/format.sh --fix formats them" >&2
    exit 1
  fi
  echo "format: $(tr -cd '\0' <"$work/sources" | wc -c) files follow .clang-format"
  exit 0
fi

if ((count)); then
  tr '\n' '\0' <"$work/differ" | xargs -0 -n 50 -P "${VANTREL_JOBS:-$(nproc)}" "$formatter" --style="$STYLE" -i
  cat "$work/differ"
fi
echo "format: $count files formatted"
