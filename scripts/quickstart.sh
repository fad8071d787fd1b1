#!/usr/bin/env bash
# Sets up, builds and checks the sample document.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" plain
cd "$root"
./build/bin/vantrel check data/samples/example.json
