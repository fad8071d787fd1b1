#!/usr/bin/env bash
# Gathers a second set of HTML pages that nobody here wrote, from sources the other benches do
# not use: the manuals of further Debian documentation packages (Sphinx with several themes,
# mdBook, rustdoc, RDoc, javadoc, gtk-doc, AsciiDoc, MkDocs, Node.js's own generator) and the
# output of site and documentation generators run here on text written elsewhere (pandoc,
# Asciidoctor, Docutils, Jekyll with its minima theme, JSDoc, TypeDoc).
#
#   bench/other_pages.sh [FOLDER] [PAGES_PER_SOURCE]   (default bench/.corpus/other-pages, 60)
#
# Writes FOLDER/pages.txt, at most PAGES_PER_SOURCE pages of each source, spread over its sorted
# list. Then bench/vnu_clean.sh FOLDER judges them with the Nu checker and
# bench/real_pages.py --judged FOLDER compares Vantrel with it. Needs apt-get, dpkg-deb and npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/.corpus/other-pages}
per=${2:-60}
packages=(python-black-doc python-celery-doc cmake-doc python-flask-doc python-pytest-doc python-requests-doc
          python-sqlalchemy-doc sphinx-doc mkdocs-doc cargo-doc rust-doc asciidoctor-doc nodejs-doc git-doc
          libcommons-io-java-doc libgtk-3-doc)

need=()
for tool in pandoc:pandoc asciidoctor:asciidoctor rst2html5:python3-docutils jekyll:jekyll; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
[ -d /usr/share/rubygems-integration/all/gems ] && ls -d /usr/share/rubygems-integration/all/gems/minima-* \
    >/dev/null 2>&1 || need+=(jekyll-theme-minima)
if ((${#need[@]})); then
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi
tools=$out/tools
if [ ! -x "$tools/node_modules/.bin/typedoc" ] || [ ! -x "$tools/node_modules/.bin/jsdoc" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent jsdoc@4.0.5 typedoc@0.28.20 typescript@5.9.3 >/dev/null
fi

mkdir -p "$out/debs" "$out/tree"
(
    cd "$out/debs"
    for package in "${packages[@]}"; do
        ls "${package}"_*.deb >/dev/null 2>&1 || apt-get download "$package" >/dev/null
    done
)
for package in "${packages[@]}"; do
    [ -d "$out/tree/$package" ] || dpkg-deb -x "$out/debs/${package}"_*.deb "$out/tree/$package"
done

# The generators' input is text of other projects: the npm packages' read-me files, Git's
# AsciiDoc sources, the reStructuredText sources that Sphinx ships beside its pages, and the
# sources of JSDoc and of the yaml package's type declarations.
gen=$out/gen
rm -rf "$gen"
mkdir -p "$gen"/{pandoc,asciidoctor,docutils,jsdoc-src,typedoc}
readmes=$(find "$tools/node_modules" -maxdepth 3 -name README.md -not -path '*/node_modules/*/node_modules/*' | LC_ALL=C sort)
for readme in $readmes; do
    name=$(basename "$(dirname "$readme")")
    pandoc -s -f gfm -t html5 --metadata title="$name" -o "$gen/pandoc/$name.html" "$readme" 2>/dev/null || true
done
find "$out/tree/git-doc" -name 'git-*.txt' | LC_ALL=C sort | head -n "$per" | while read -r source; do
    asciidoctor -q -a linkgit -o "$gen/asciidoctor/$(basename "$source" .txt).html" "$source" 2>/dev/null || true
done
find "$out/tree/sphinx-doc" -path '*_sources*' -name '*.rst.txt' | LC_ALL=C sort | head -n "$per" |
    while read -r source; do
        rst2html5 --quiet --report=5 "$source" "$gen/docutils/$(basename "$source" .rst.txt).html" 2>/dev/null || true
    done
site=$gen/jekyll-site
mkdir -p "$site/_posts"
printf 'title: Package notes\ntheme: minima\nplugins: [jekyll-feed]\n' > "$site/_config.yml"
day=0
for readme in $readmes; do
    day=$((day + 1))
    name=$(basename "$(dirname "$readme")")
    post=$site/_posts/2024-01-$(printf %02d $((day % 28 + 1)))-$name.md
    printf -- '---\nlayout: post\nrender_with_liquid: false\ntitle: "%s"\n---\n' "$name" > "$post"
    cat "$readme" >> "$post"
done
(cd "$site" && jekyll build --quiet -d "$gen/jekyll" >/dev/null 2>&1) || true
cp -r "$tools/node_modules/jsdoc/lib" "$gen/jsdoc-src/jsdoc"
cp -r "$tools/node_modules/catharsis" "$gen/jsdoc-src/catharsis"
"$tools/node_modules/.bin/jsdoc" -r "$gen/jsdoc-src" -d "$gen/jsdoc" >/dev/null 2>&1 || true
cp -r "$tools/node_modules/yaml/dist" "$gen/typedoc-src"
"$tools/node_modules/.bin/typedoc" --logLevel Error --skipErrorChecking --entryPoints "$gen/typedoc-src/index.d.ts" \
    --out "$gen/typedoc" >/dev/null 2>&1 || true

# At most $per pages of each source, every k-th of its sorted list. rustdoc's pages are those of
# std (most of core's are redirects).
sample() {
    LC_ALL=C sort | awk -v per="$per" '{ line[NR] = $0 } END {
        step = NR > per ? NR / per : 1
        for (i = 0; i < per && int(i * step) < NR; i++) print line[int(i * step) + 1] }'
}
{
    for package in "${packages[@]}"; do
        root=$out/tree/$package
        [ "$package" = rust-doc ] && root=$root/usr/share/doc/rust-doc/html/std
        find "$root" -type f -name '*.html' | sample
    done
    for generator in pandoc asciidoctor docutils jekyll jsdoc typedoc; do
        find "$gen/$generator" -type f -name '*.html' | sample
    done
} > "$out/pages.txt"
LC_ALL=C sort -o "$out/pages.txt" "$out/pages.txt"
echo "other_pages: $(wc -l < "$out/pages.txt") pages from ${#packages[@]} packages and 6 generators in $out"
