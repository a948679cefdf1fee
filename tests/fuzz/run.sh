#!/usr/bin/env bash
# Runs each fuzz target built in BUILD for SECONDS: new inputs go to
# BUILD/corpus/<name>, crashes to BUILD/artifacts. FUZZ_TARGETS="a b" runs only
# those. Prints each run's executions and coverage; fails if any run failed.
set -uo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
status=0
for bin in "$build"/fuzz/fuzz_*; do
  name=$(basename "$bin")
  short=${name#fuzz_}
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $short "* ]]; then continue; fi
  mkdir -p "$build/corpus/$short" "$build/artifacts"
  dict=()
  [ -f "$here/dict/$short.dict" ] && dict=(-dict="$here/dict/$short.dict")
  log="$build/$short.log"
  if LANG=en_US.UTF-8 "$bin" "${dict[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$short-" \
      "$build/corpus/$short" "$here/corpus/$short" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 60 "$log"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
  printf '%-12s %-6s %10s runs in %ss  %s\n' "$short" "$result" "${runs:-?}" "$seconds" "$cov"
done
exit $status
