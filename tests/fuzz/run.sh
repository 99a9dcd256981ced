#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs them: the legacy import
# for RUNS inputs, then the challenge-code decoder for CODE_RUNS, each within CAP_SECONDS.
#   tests/fuzz/run.sh [RUNS [CODE_RUNS [CAP_SECONDS]]]   120 000, 8 000 000 and 600 by default; CI
# runs it so. A count of inputs, not a time, so a slow machine tries as many as a fast one; a
# target that reaches the cap short of its count fails, saying how far it got.
# The corpus grows in build-fuzz/corpus (kept between runs); a crash, leak, sanitizer report or
# an input slower than 5 s stops the run, leaves the input as build-fuzz/crash-* and fails.
# To run longer, give more inputs, or run build-fuzz/legacy_import_fuzz by hand with libFuzzer's
# own flags (for example -jobs=8 -workers=8 to use more cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-120000}
code_runs=${2:-8000000}
cap=${3:-600}
dir=build-fuzz
cmake -S tests/fuzz -B "$dir" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" -j"$(nproc)" >/dev/null
mkdir -p "$dir/corpus" "$dir/code_corpus"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# fuzz NAME LOG RUNS [FLAGS...]: one target to its count of inputs; fails short of it.
fuzz() {
  local name=$1 log=$2 want=$3
  shift 3
  "$dir/$name" -runs="$want" -max_total_time="$cap" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 "$@" \
    2>"$log" || { tail -60 "$log" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$log" || true
  local ran
  ran=$(grep -m1 '^stat::number_of_executed_units' "$log" | grep -oE '[0-9]+$' || echo 0)
  if ((ran < want)); then
    echo "fuzz: $name reached the cap of $cap s after $ran of its $want inputs (give more seconds or fewer inputs)" >&2
    exit 1
  fi
}
fuzz legacy_import_fuzz "$dir/fuzz.log" "$runs" -max_len=65536 -dict=tests/fuzz/xml.dict -artifact_prefix="$dir/" \
  "$dir/corpus" tests/fuzz/seeds
fuzz challenge_code_fuzz "$dir/code_fuzz.log" "$code_runs" -max_len=20000 -artifact_prefix="$dir/code-" \
  "$dir/code_corpus" tests/fuzz/code_seeds
