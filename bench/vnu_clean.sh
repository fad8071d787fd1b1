#!/usr/bin/env bash
# Lists the pages of a corpus that the Nu HTML checker reports without errors: the real-page
# trial counts how many of them Vantrel reports without errors too.
#
#   bench/vnu_clean.sh [FOLDER]     (default bench/.corpus/debian-docs; needs FOLDER/pages.txt)
#
# Writes FOLDER/vnu-clean.txt (the clean pages) and FOLDER/vnu-errors.txt (vnu's error lines).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/.corpus/debian-docs}
"$here/peers.sh"
vnu=$here/.tools/node_modules/vnu-jar/build/dist/vnu.jar
# One process for all pages; vnu exits 1 when any page has an error.
xargs -a "$out/pages.txt" -d '\n' java -Xss16m -jar "$vnu" --errors-only --format gnu \
    > "$out/vnu-errors.txt" 2>&1 || true
# Each error line starts with the page's file URL in quotes.
sed -n 's|^"file:\([^"]*\)".*|\1|p' "$out/vnu-errors.txt" | LC_ALL=C sort -u > "$out/.with-errors"
LC_ALL=C comm -23 "$out/pages.txt" "$out/.with-errors" > "$out/vnu-clean.txt"
rm -f "$out/.with-errors"
echo "vnu_clean: $(wc -l < "$out/vnu-clean.txt") of $(wc -l < "$out/pages.txt") pages without errors"
