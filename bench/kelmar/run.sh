#!/usr/bin/env bash
# Times Kelmar on 30 seasons (run mode N, daily output, every output file) in a scratch suite
# folder made from demo/. Usage: bench/kelmar/run.sh [path to the Kelmar program]
# (default: the Release build of scripts/run-demo, else the test build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-}"
if [ -z "$program" ]; then
    for candidate in "$root/build/release/sunflower_model/Kelmar" \
                     "$root/build/tests/sunflower_model/Kelmar"; do
        [ -x "$candidate" ] && program="$candidate" && break
    done
fi
[ -x "$program" ] || { echo "Kelmar not built; run scripts/run-demo or scripts/run-tests" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/demo/." "$scratch/"
python3 "$root/bench/kelmar/make_inputs.py" "$scratch"
cd "$scratch/Sunflower"
# BENCH.INP: water only, weather files; BENCHN.INP: nitrogen, generated weather, NBAL.OUT too.
for input in BENCH.INP BENCHN.INP; do
    echo "== $input"
    if command -v hyperfine >/dev/null; then
        hyperfine --warmup 1 --prepare 'rm -f DEMO2601.SU? WBAL.OUT NBAL.OUT' \
            "$program $input I N 1 </dev/null >/dev/null"
    else
        echo "hyperfine not installed; one timed run:"
        rm -f DEMO2601.SU? WBAL.OUT NBAL.OUT
        time "$program" "$input" I N 1 </dev/null >/dev/null
    fi
    grep -c '^  *[0-9]' DEMO2601.SUS | sed 's/^/seasons in the summary: /'
done
