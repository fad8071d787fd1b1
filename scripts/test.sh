#!/usr/bin/env bash
# Sets up, builds and runs every test twice: plain, and under AddressSanitizer and UBSan; then
# checks that clang, which builds the fuzzing harnesses, takes their sources, and that the C++
# sources follow .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
for variant in plain asan; do
  echo "== tests ($variant)"
  # A warning fails the build here, as in CI.
  VANTREL_WERROR=ON "$root/scripts/build.sh" "$variant"
  dir="$root/build"; [ "$variant" = asan ] && dir="$root/build-asan"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
done
echo "== fuzzing harnesses under clang"
"$root/scripts/fuzz.sh" --check
echo "== formatting"
"$root/scripts/format.sh" --check
