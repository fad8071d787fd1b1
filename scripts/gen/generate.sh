#!/usr/bin/env bash
# Regenerates the committed tables of src/ and the generated configuration source of data/config/
# from the npm packages pinned in package-lock.json, and the message catalogue tables from
# data/messages/.
# Needs node and npm and the registry; the build itself never runs this.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund
node charTables.mjs
node colourNames.mjs
node configSources.mjs
node htmlModels.mjs
node htmlValues.mjs
node ariaModels.mjs
node catalogueTables.mjs
node cssReference.mjs
node cssPropertyIds.mjs
node cssPropertyChecks.mjs
node cssKeywordValidators.mjs
node cssAnimatable.mjs
node cssValueGrammars.mjs
node browserSupport.mjs
