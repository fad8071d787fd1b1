#!/usr/bin/env bash
# Installs what the build and the tests need, or with arguments those packages instead. Safe to
# run again: it installs only what is missing.
# Without arguments it also installs the JavaScript checkers' npm packages into tools/checkers, and
# playwright-core for the browser tests into tests/web.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache lld pkg-config git
  libgtest-dev libgmock-dev
  libicu-dev libpcre2-dev libidn-dev libcurl4-openssl-dev libssl-dev
  libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-en-au
  libfontconfig-dev
  nlohmann-json3-dev
  # The loopback web servers of the link-check tests.
  libcpp-httplib-dev
  libxml2-utils python3
  nodejs
  # The outside checkers: nsgmls with the W3C's DTDs and catalogues, PHP's lint and HTML Tidy.
  opensp w3c-sgml-lib php8.2-cli tidy
  # The desktop's opener: the default output viewer, and the documents and links shown to the user.
  xdg-utils
  # The browser that the tests of the page of the engine's windows drive, and the font that page
  # is drawn in (chromium usually brings it; its geometry checks are made with it).
  chromium fonts-dejavu-core
  # The fuzzing harnesses are built with clang and its fuzzing runtime (scripts/fuzz.sh); the tests
  # run clang's front end over their sources (scripts/fuzz.sh --check).
  clang libclang-rt-14-dev
  # The formatter whose style .clang-format describes (scripts/format.sh; the tests check it).
  clang-format
)
if (($#)); then
  packages=("$@")
elif ! command -v npm >/dev/null; then
  # Debian's nodejs comes without npm; other builds of Node.js bring their own.
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# JSHint, JSLint and acorn for the JavaScript checkers, exactly as the lock file pins them.
if ! (($#)); then
  root=$(cd "$(dirname "$0")/.." && pwd)
  (cd "$root/tools/checkers" && npm ci --no-audit --no-fund --loglevel=error)
  # playwright-core for the browser tests of the page (it drives Debian's chromium; no browser download).
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
