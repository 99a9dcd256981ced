#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs them: the legacy import
# for SECONDS, then the challenge-code decoder for CODE_SECONDS.
#   tests/fuzz/run.sh [SECONDS [CODE_SECONDS]]      60 s and 20 s by default; CI runs it so
# The corpus grows in build-fuzz/corpus (kept between runs); a crash, leak, sanitizer report or
# an input slower than 5 s stops the run, leaves the input as build-fuzz/crash-* and fails.
# To run longer, give more seconds, or run build-fuzz/legacy_import_fuzz by hand with libFuzzer's
# own flags (for example -jobs=8 -workers=8 to use more cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
code_seconds=${2:-20}
dir=build-fuzz
cmake -S tests/fuzz -B "$dir" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" -j"$(nproc)" >/dev/null
mkdir -p "$dir/corpus"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/legacy_import_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -dict=tests/fuzz/xml.dict -artifact_prefix="$dir/" -print_final_stats=1 \
  "$dir/corpus" tests/fuzz/seeds 2>"$dir/fuzz.log" || { tail -60 "$dir/fuzz.log" >&2; exit 1; }
grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$dir/fuzz.log" || true
mkdir -p "$dir/code_corpus"
"$dir/challenge_code_fuzz" -max_total_time="$code_seconds" -timeout=5 -rss_limit_mb=2048 -max_len=20000 \
  -artifact_prefix="$dir/code-" -print_final_stats=1 "$dir/code_corpus" tests/fuzz/code_seeds \
  2>"$dir/code_fuzz.log" || { tail -60 "$dir/code_fuzz.log" >&2; exit 1; }
grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$dir/code_fuzz.log" || true
