#!/usr/bin/env bash
# Runs a fuzzing campaign on one harness of fuzz/targets/, or checks that clang takes them all:
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer option...]
#   scripts/fuzz.sh --check
#
# Sets the machine up (setup.sh: the build's packages, clang and its fuzzing runtime), builds the
# harness in build-fuzz/ and runs it with the words of its format (fuzz/dictionaries/TARGET.dict).
# Inputs that reach new code collect in build-fuzz/corpus/TARGET/, started from the committed
# seeds of fuzz/corpus/TARGET/. A crash, a leak, a sanitizer report or a time-out leaves its input
# in build-fuzz/artifacts/TARGET/: commit it under fuzz/regressions/TARGET/ with the fix, and the
# replay test runs it from then on.
#
# --check builds nothing: it configures build-fuzz/ and runs clang's front end over every source
# the harnesses are built from (scripts/syntax_check.py), which shows what clang refuses at a
# fraction of the cost of the build. The tests build and replay the harnesses with GCC;
# scripts/test.sh runs this check after them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
harnesses() { (cd "$root/fuzz/targets" && ls *.cpp | sed 's/\.cpp$//'); }
if [ "${1:-}" = --check ] && (($# == 1)); then
  target=
elif (($# >= 2)); then
  target=$1 seconds=$2
  shift 2
  if [ ! -f "$root/fuzz/targets/$target.cpp" ]; then
    echo "fuzz: no harness '$target'; there are: $(harnesses | tr '\n' ' ')" >&2
    exit 2
  fi
else
  echo "usage: $0 TARGET SECONDS [libFuzzer option...] | $0 --check" >&2
  exit 2
fi

dir="$root/build-fuzz"
# VANTREL_FUZZ_PROGRAM runs a fuzzing program built before (a copy of build-fuzz/bin/fuzz_TARGET
# beside the share/ folder it reads) instead of building one: bench/fuzz_rates.sh --pair times an
# older build beside this one.
program=
[ -z "$target" ] || program=${VANTREL_FUZZ_PROGRAM:-}
if [ -z "$program" ]; then
  "$root/scripts/setup.sh"

  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  # The functions of fuzz/coverage-ignore.txt are built without coverage (it says why). The list is
  # passed as a copy named by its hash, so that a change of the list rebuilds what the compiler
  # cache holds: the cache reads neither the list nor a -D option once it has the preprocessed text.
  mkdir -p "$dir"
  ignoreHash=$(sha256sum "$root/fuzz/coverage-ignore.txt" | cut -c1-16)
  ignore="$dir/coverage-ignore-$ignoreHash.txt"
  [ -f "$ignore" ] || cp "$root/fuzz/coverage-ignore.txt" "$ignore"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -fsanitize-coverage-ignorelist=$ignore" \
    -DVANTREL_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null

  if [ -z "$target" ]; then
    mapfile -t targets < <(harnesses | sed 's/^/fuzz_/')
    exec python3 "$root/scripts/syntax_check.py" "$dir" "${VANTREL_JOBS:-$(nproc)}" "${targets[@]}"
  fi
  cmake --build "$dir" -j "${VANTREL_JOBS:-$(nproc)}" --target "fuzz_$target"
  program="$dir/bin/fuzz_$target"
fi

# VANTREL_FUZZ_CORPUS names another folder for the inputs found (bench/fuzz_rates.sh starts each
# campaign it times from the seeds alone).
corpus="${VANTREL_FUZZ_CORPUS:-$dir/corpus/$target}"
artifacts="$dir/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
seeds=()
for d in "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"; do
  if [ -d "$d" ]; then seeds+=("$d"); fi
done
# The words of the harness's format (fuzz/make_dictionaries.py writes them).
dictionary=()
if [ -f "$root/fuzz/dictionaries/$target.dict" ]; then dictionary=(-dict="$root/fuzz/dictionaries/$target.dict"); fi
# The harness's own folder for settings and data; the product's bounds, not the fuzzer's, decide
# how long one input may take, so the time-out only catches what the product fails to bound.
export LANG=en_US.UTF-8 TZ=UTC
# The spelling forms index the product makes in its settings folder, kept for the next campaign.
export VANTREL_FUZZ_SPELLING=${VANTREL_FUZZ_SPELLING:-$dir/spelling}
# A campaign spent a third of its time in the sanitizer's allocator: filling each new block and
# faulting in fresh pages for a 256 MB quarantine. Without the fill and with a 16 MB quarantine
# inputs run about 1.6 times as fast and overflows, use after free and leaks are still reported.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=8}
# The entropic schedule's bookkeeping of rare features took over half of each document input's time
# (30,000 features and more); the classic schedule runs them about 1.7 times as fast.
# libFuzzer re-lists the corpus folder every second by default to pick up other workers' finds:
# with 25,000 inputs that is 25,000 stat calls a second, about a tenth of an HTML campaign's time.
exec "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -entropic=0 -reload=30 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dictionary[@]}" "$@" "$corpus" "${seeds[@]}"
