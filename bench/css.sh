#!/usr/bin/env bash
# The CSS speed benchmark: Vantrel against stylelint (with stylelint-config-standard) and css-tree
# (parse, and every declaration matched against its grammar) on the style sheets of four npm
# packages and on generated sheets of 1 and 10 MB. Run by hand, never in CI; the machine should be
# quiet.
#
#   bench/css.sh [--runs N] [--sizes 1,10] [--checkers vantrel,stylelint,css-tree]
#                [--skip corpus,generated] [--vantrel build/bin/vantrel]
#
# Installs the other checkers and the packages whose sheets it reads into bench/.tools/css when
# they are missing (npm; the versions are pinned, so later runs compare like with like).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$here/.tools/css
packages=(stylelint@16.25.0 stylelint-config-standard@39.0.1 css-tree@3.2.1
          bootstrap@5.3.8 bulma@1.0.4 @primer/css@22.3.2 foundation-sites@6.9.0)
if [ ! -x "$tools/node_modules/.bin/stylelint" ] || [ ! -f "$tools/node_modules/css-tree/package.json" ] ||
   [ ! -d "$tools/node_modules/foundation-sites" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent "${packages[@]}" >/dev/null
fi
exec python3 "$here/css_bench.py" --tools "$tools" "$@"
