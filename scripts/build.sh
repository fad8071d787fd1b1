#!/usr/bin/env bash
# Configures and builds one variant: plain (build/), asan (build-asan/) or profile (build-profile/);
# every target, or only the targets named after the variant.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
variant=${1:-plain}
case "$variant" in
  # Line tables only (-g1) keep stack traces readable at a fraction of the compile time; the
  # sanitized build skips optimisation, which costs it more to compile than its tests save.
  plain) dir="$root/build"; extra=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  # Frame pointers and full debug info so perf call graphs are readable; otherwise as plain.
  profile) dir="$root/build-profile"; extra=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG -fno-omit-frame-pointer") ;;
  asan)  dir="$root/build-asan"; extra=(-DVANTREL_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG") ;;
  *) echo "usage: $0 [plain|asan|profile]" >&2; exit 2 ;;
esac
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to it, so another clone hits the same entries.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
# VANTREL_WERROR=ON in the environment fails the build on any warning (scripts/test.sh sets it);
# unset, the build folder keeps what it had, so that switching costs no rebuild.
werror=()
[ -n "${VANTREL_WERROR:-}" ] && werror=("-DVANTREL_WERROR=$VANTREL_WERROR")
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${extra[@]}" "${werror[@]}" \
  >/dev/null
targets=()
for target in "${@:2}"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "${VANTREL_JOBS:-$(nproc)}" "${targets[@]}"
