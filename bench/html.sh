#!/usr/bin/env bash
# The HTML speed benchmark: Vantrel against the Nu HTML checker, html-validate and HTML Tidy on
# the pages of Debian manuals and on generated documents of 1, 10 and 50 MB. Run by hand, never in
# CI; a full run takes a while, and the machine should be quiet.
#
#   bench/html.sh [--sample N] [--runs N] [--sizes 1,10,50] [--checkers vantrel,vnu,...]
#                 [--skip corpus,generated,startup] [--vantrel build/bin/vantrel]
#   bench/html.sh --save-messages DIR       Vantrel's messages for the corpus, sorted, into DIR
#   bench/html.sh --compare-messages DIR    are they still identical to those in DIR?
#
# Installs the other checkers (bench/peers.sh) and downloads the corpus (bench/debian_docs.sh)
# when they are missing; VANTREL_BENCH_CORPUS names a corpus folder downloaded elsewhere.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=${VANTREL_BENCH_CORPUS:-$here/.corpus/debian-docs}
if [ ! -f "$corpus/pages.txt" ]; then
    "$here/debian_docs.sh" "$corpus"
fi
case " $* " in
    *" --save-messages "* | *" --compare-messages "*) ;;
    *) "$here/peers.sh" ;;
esac
exec python3 "$here/html_bench.py" --corpus "$corpus" "$@"
