#!/bin/sh
# Runs every fuzzer of a libFuzzer build for a bounded time, one after the
# other. New inputs go to BUILD/corpus/<target>, findings to BUILD/artifacts.
# Usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
set -eu
build=$1
seconds=$2
shift 2
src=$(dirname "$0")
targets=${*:-"transducer_map map_round_trip glosses multi_file input_decoder layout_config"}
failed=""
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$build/artifacts"
  echo "== $t: $seconds s"
  # -timeout: one input running this long counts as a hang; every stream
  # walk must end well before it.
  if ! "$build/fuzz/${t}_fuzzer" "$build/corpus/$t" "$src/corpus/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
      2>"$build/artifacts/$t.log"; then
    failed="$failed $t"
    tail -n 40 "$build/artifacts/$t.log"
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec)|DONE" "$build/artifacts/$t.log" || true
done
if [ -n "$failed" ]; then
  echo "findings in:$failed (inputs in $build/artifacts)"
  exit 1
fi
