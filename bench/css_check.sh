#!/usr/bin/env bash
# The whole-sheet CSS benchmark: a style sheet of about 2 MB, made by concatenating the CSS that
# Debian packages ship (Bootstrap 4, jQuery UI, the Read the Docs Sphinx theme, Sphinx's own), is
# checked by Vantrel with the message limits lifted and by csstree-validator's command-line tool.
# Prints the median wall time of 5 runs of each and Vantrel's peak memory. Run by hand, never in CI.
#
#   bench/css_check.sh [--vantrel build/bin/vantrel] [--runs 5] [--size-mb 2]
#
# Installs the Debian packages (apt-get) and csstree-validator (npm, into bench/.tools/csstree)
# when they are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$here/../build/bin/vantrel
runs=5
size_mb=2
while [ $# -gt 0 ]; do
    case "$1" in
    --vantrel) vantrel=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --size-mb) size_mb=$2; shift 2 ;;
    *) echo "css_check: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$vantrel" ] || { echo "css_check: no vantrel at $vantrel (build first)" >&2; exit 2; }

debs=(libjs-bootstrap4 libjs-jquery-ui sphinx-rtd-theme-common libjs-sphinxdoc)
missing=()
for deb in "${debs[@]}"; do
    dpkg -s "$deb" >/dev/null 2>&1 || missing+=("$deb")
done
if ((${#missing[@]})); then
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
tools=$here/.tools/csstree
if [ ! -x "$tools/node_modules/.bin/csstree-validator" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent csstree-validator@4.0.1 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The readable (not minified) sheets, repeated until the size is reached.
mapfile -t sheets < <(dpkg -L "${debs[@]}" | grep '\.css$' | grep -v '\.min\.css$' | sort | while read -r f; do
    [ -f "$f" ] && readlink -f "$f"; done | sort -u)
python3 - "$work/sheet.css" "$size_mb" "${sheets[@]}" <<'EOF'
import sys
out, size = sys.argv[1], float(sys.argv[2]) * 1024 * 1024
parts = [open(p, encoding="utf-8", errors="replace").read() for p in sys.argv[3:]]
with open(out, "w", encoding="utf-8") as f:
    written = 0
    while written < size:
        for text in parts:
            f.write(text + "\n")
            written += len(text.encode("utf-8")) + 1
            if written >= size:
                break
EOF

# The message limits lifted (limits.veo and the settings home).
"$here/lift_limits.sh" "$vantrel" "$work"

python3 - "$vantrel" "$tools/node_modules/.bin/csstree-validator" "$work" "$runs" <<'EOF'
import os, statistics, subprocess, sys, time
vantrel, csstree, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sheet = os.path.join(work, "sheet.css")
env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
commands = {
    "vantrel": [vantrel, "check", "--type", "css", "--options", os.path.join(work, "limits.veo"), sheet],
    "csstree-validator": [csstree, sheet],
}

def timed(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    return time.perf_counter() - start, done.stdout

print(f"sheet: {os.path.getsize(sheet) / 1048576:.2f} MiB, {runs} runs each after one warm-up run")
medians = {}
for name, command in commands.items():
    _, out = timed(command)
    findings = sum(1 for line in out.decode("utf-8", "replace").splitlines() if line.strip())
    walls = [timed(command)[0] for _ in range(runs)]
    medians[name] = statistics.median(walls)
    print(f"{name}: median {medians[name]:.3f} s (min {min(walls):.3f}, max {max(walls):.3f}), {findings} output lines")
# Vantrel's own peak: GNU time's maximum resident set of the one process.
done = subprocess.run(["/usr/bin/time", "-f", "%M", *commands["vantrel"]], stdout=subprocess.DEVNULL,
                      stderr=subprocess.PIPE, env=env)
peak_kib = int(done.stderr.decode().strip().splitlines()[-1])
print(f"vantrel peak memory: {peak_kib / 1024:.1f} MiB (maximum resident set)")
print("vantrel at most csstree-validator:", "yes" if medians["vantrel"] <= medians["csstree-validator"] else "no")
EOF
