#!/usr/bin/env bash
# Sets up, builds and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" plain
"$root/build/bin/vantrel" --version
echo "The library and its foundation (strings, containers) are built; document checking comes next."
