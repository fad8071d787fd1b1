#!/usr/bin/env bash
# Inputs a second of each fuzzing harness on one core: every harness is fed its committed seeds
# over and over (at least 400 inputs) in one process of the replay program, as a fuzzer feeds
# one process, and the time of a process fed one seed (the start-up, once per process) is taken
# off. Each figure is the best of three runs. Run by hand, never in CI.
#
#   bench/fuzz_rates.sh [REPLAY] [CPU]    default build/bin/fuzz_replay, processor 0
#   bench/fuzz_rates.sh --libfuzzer [SECONDS] [CPU] [TARGET...]
#
# Under the sanitizer build try build-asan/bin/fuzz_replay. --libfuzzer runs a campaign of
# SECONDS (default 20) of each harness (or of those named) through scripts/fuzz.sh, from the
# committed seeds alone, pinned to the processor, and prints the average of inputs a second that
# libFuzzer reports.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --libfuzzer ]; then
    seconds=${2:-20} cpu=${3:-0}
    shift $(($# < 3 ? $# : 3))
    targets=("$@")
    if ((${#targets[@]} == 0)); then
        mapfile -t targets < <(cd "$here/../fuzz/targets" && ls *.cpp | sed 's/\.cpp$//')
    fi
    printf '%-14s %10s %10s\n' harness inputs inputs/s
    for target in "${targets[@]}"; do
        found=$(mktemp -d)
        stats=$(VANTREL_FUZZ_CORPUS="$found" taskset -c "$cpu" "$here/../scripts/fuzz.sh" "$target" "$seconds" 2>&1 |
            grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' || true)
        rm -rf "$found"
        awk -v t="$target" '/number_of_executed_units/ { n = $2 } /average_exec_per_sec/ { r = $2 }
            END { printf "%-14s %10s %10s\n", t, n, r }' <<<"$stats"
    done
    exit 0
fi
replay=$(realpath "${1:-$here/../build/bin/fuzz_replay}")
cpu=${2:-0}
corpus=$here/../fuzz/corpus
export LANG=en_US.UTF-8 TZ=UTC
seconds() { # the wall seconds of one run of the replay program on the files given
    local start end
    start=$(date +%s%N)
    taskset -c "$cpu" "$replay" "$@" >/dev/null || { echo "fuzz_rates.sh: $replay $1 failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo $((end - start))
}
printf '%-14s %7s %10s %10s %10s\n' harness inputs start-up all inputs/s
for folder in "$corpus"/*/; do
    target=$(basename "$folder")
    mapfile -t seeds < <(find "$folder" -type f | LC_ALL=C sort)
    rounds=$(((400 + ${#seeds[@]} - 1) / ${#seeds[@]}))
    inputs=()
    for ((i = 0; i < rounds; i++)); do inputs+=("${seeds[@]}"); done
    one=; all=
    for _ in 1 2 3; do
        t=$(seconds "$target" "${seeds[0]}"); [ -z "$one" ] || [ "$t" -lt "$one" ] && one=$t
        t=$(seconds "$target" "${inputs[@]}"); [ -z "$all" ] || [ "$t" -lt "$all" ] && all=$t
    done
    work=$((all > one ? all - one : 1))
    awk -v t="$target" -v n="${#inputs[@]}" -v one="$one" -v all="$all" -v work="$work" \
        'BEGIN { printf "%-14s %7d %9.3fs %9.3fs %10.0f\n", t, n, one / 1e9, all / 1e9, (n - 1) / (work / 1e9) }'
done
