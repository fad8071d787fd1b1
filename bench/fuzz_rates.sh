#!/usr/bin/env bash
# Inputs a second of each fuzzing harness on one core: every harness is fed its committed seeds
# over and over (at least 400 inputs) in one process of the replay program, as a fuzzer feeds
# one process, and the time of a process fed one seed (the start-up, once per process) is taken
# off. Each figure is the best of three runs. Run by hand, never in CI.
#
#   bench/fuzz_rates.sh [REPLAY] [CPU]    default build/bin/fuzz_replay, processor 0
#   bench/fuzz_rates.sh --libfuzzer [SECONDS] [CPU] [TARGET...]
#   bench/fuzz_rates.sh --pair OLD NEW [SECONDS] [CPU] [CPU] [TARGET...]
#
# Under the sanitizer build try build-asan/bin/fuzz_replay. --libfuzzer runs a campaign of
# SECONDS (default 20) of each harness (or of those named) through scripts/fuzz.sh, from the
# committed seeds alone, pinned to the processor, and prints the average of inputs a second that
# libFuzzer reports. --pair runs such campaigns of two builds at once, each pinned to a processor
# of its own (swapped every round), so that both meet the same load: OLD and NEW are folders of
# fuzzing programs, each beside the share/ folder it reads (a copy of build-fuzz/bin next to one
# of build-fuzz/share); both start from the committed seeds with the same -seed. It prints each
# of three rounds and the medians.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --pair ] && (($# >= 3)); then
    old=$(realpath "$2") new=$(realpath "$3") seconds=${4:-20} cpus=("${5:-0}" "${6:-1}")
    shift $(($# < 6 ? $# : 6))
    targets=("$@")
    if ((${#targets[@]} == 0)); then
        mapfile -t targets < <(cd "$here/../fuzz/targets" && ls *.cpp | sed 's/\.cpp$//')
    fi
    rate() { # PROGRAM TARGET CPU OUT: the average inputs a second of one campaign, into OUT
        local found
        found=$(mktemp -d)
        VANTREL_FUZZ_PROGRAM="$1" VANTREL_FUZZ_CORPUS="$found" taskset -c "$3" "$here/../scripts/fuzz.sh" "$2" \
            "$seconds" -seed=1 2>&1 | awk '/^stat::average_exec_per_sec/ { r = $2 } END { print r + 0 }' >"$4"
        rm -rf "$found"
    }
    median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
    printf '%-14s %17s %17s %17s %8s %8s %9s\n' harness 'round 1 old/new' 'round 2 old/new' 'round 3 old/new' \
        old new new/old
    for target in "${targets[@]}"; do
        [ -x "$old/fuzz_$target" ] && [ -x "$new/fuzz_$target" ] || continue
        olds=() news=() rounds=
        for round in 0 1 2; do
            a=${cpus[$((round % 2))]} b=${cpus[$(((round + 1) % 2))]}
            out=$(mktemp -d)
            rate "$old/fuzz_$target" "$target" "$a" "$out/old" &
            rate "$new/fuzz_$target" "$target" "$b" "$out/new"
            wait
            olds+=("$(cat "$out/old")") news+=("$(cat "$out/new")")
            rounds+=$(printf ' %17s' "${olds[-1]}/${news[-1]}")
            rm -rf "$out"
        done
        o=$(median "${olds[@]}") n=$(median "${news[@]}")
        awk -v t="$target" -v r="$rounds" -v o="$o" -v n="$n" \
            'BEGIN { printf "%-14s%s %8d %8d %9.2f\n", t, r, o, n, (o > 0 ? n / o : 0) }'
    done
    exit 0
fi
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
