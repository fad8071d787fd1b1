#!/usr/bin/env bash
# Lifts Vantrel's message limits for a benchmark run: writes FOLDER/limits.veo (the error limit,
# for --options) and a settings home FOLDER/home (the warning limit too), made by a first run and
# then changed. Runs of vantrel with VANTREL_HOME=FOLDER/home and --options FOLDER/limits.veo
# report every finding.
#
#   bench/lift_limits.sh VANTREL FOLDER
set -euo pipefail
vantrel=$1
work=$2
home=$work/home
printf '<?xml version="1.0" encoding="UTF-8"?>\n<vtlvalengineoptionsexport versionexport="20.0000">\n<validator maximumerrors="100000000" />\n</vtlvalengineoptionsexport>\n' >"$work/limits.veo"
VANTREL_HOME=$home "$vantrel" check --type css "$work/limits.veo" >/dev/null 2>&1 || true
if [ -f "$home/registry.xml" ]; then
    python3 - "$home/registry.xml" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
for key in ("MaximumErrors", "MaximumWarnings"):
    text = re.sub(r'(<value name="%s"[^>]*data=")[^"]*(")' % key, r"\g<1>100000000\g<2>", text)
open(path, "w", encoding="utf-8").write(text)
PY
fi
