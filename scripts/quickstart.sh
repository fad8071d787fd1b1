#!/usr/bin/env bash
# Sets up, builds and checks the sample documents: a JSON file without findings and an HTML page
# with a few (an error, a warning, an accessibility comment).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only what checking a document needs: the library, the command and the shipped configuration
# (scripts/test.sh builds the tests, the fuzz replays and the benchmarks).
"$root/scripts/build.sh" plain vantrel_cli default_config
cd "$root"
status=0
./build/bin/vantrel check data/samples/example.json data/samples/example.html || status=$?
# Exit status 1 says that a document has errors, as the sample page has on purpose.
[ "$status" -le 1 ]
