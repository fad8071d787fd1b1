#!/usr/bin/env bash
# Gathers HTML pages that nobody here wrote: the manuals of Debian documentation packages,
# downloaded (not installed) and unpacked into a corpus folder, with the list of their pages.
#
#   bench/debian_docs.sh [FOLDER]     (default bench/.corpus/debian-docs)
#
# Writes FOLDER/pages.txt, one page per line. Needs apt-get and dpkg-deb; no root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/.corpus/debian-docs}
# The Python and PostgreSQL manuals are large and every page draws a Nu checker error (a
# duplicate id in the Python theme, XHTML 1.0 Transitional in PostgreSQL); the Django manual and
# the Debian developers' reference are mostly clean, for the real-page trial.
packages=(python3.11-doc postgresql-doc-15 python-django-doc developers-reference)

mkdir -p "$out/debs" "$out/tree"
cd "$out/debs"
for package in "${packages[@]}"; do
    ls "${package}"_*.deb >/dev/null 2>&1 || apt-get download "$package"
done
for deb in *.deb; do
    dpkg-deb -x "$deb" "$out/tree"
done
# Regular files only: the packages link some pages to others.
find "$out/tree" -type f -name '*.html' | LC_ALL=C sort > "$out/pages.txt"
echo "debian_docs: $(wc -l < "$out/pages.txt") pages from ${packages[*]} in $out"
