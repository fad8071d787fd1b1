#!/usr/bin/env bash
# Installs the other HTML checkers that the trials and benchmarks compare with: the Nu HTML
# checker (npm vnu-jar, run with Debian's Java), html-validate (npm) and HTML Tidy (Debian).
# npm packages go to bench/.tools; prints nothing else on success. Safe to run again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$here/.tools
need=()
command -v java >/dev/null || need+=(default-jre-headless)
command -v tidy >/dev/null || need+=(tidy)
if ((${#need[@]})); then
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi
if [ ! -x "$tools/node_modules/.bin/html-validate" ] || [ ! -f "$tools/node_modules/vnu-jar/build/dist/vnu.jar" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent vnu-jar@26.10.12 html-validate@10.17.0 >/dev/null
fi
