#!/usr/bin/env bash
# Runs the whole native CTest suite while every core is kept busy by other
# work: the proof that no test races the machine's scheduler. Starts its own
# CPU burners (busy loops) and ends them when it stops, however it stops; each
# burner also ends by itself after --bound seconds, should this script be
# killed outright.
#   tools/ctest-under-load.sh [--runs N] [--burners N] [--jobs N] [--bound S] [-- ctest options]
# Defaults: 3 runs, one burner per core, ctest -j 8, burners bounded at 4 h.
# Prints one line per run (tests, failures, wall time), then the totals;
# exits non-zero when any run had a failure. Needs a native build.
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

runs=3
burners=$(nproc)
jobs=8
bound=14400
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --burners) burners=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --bound) bound=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "ctest-under-load.sh: unknown option '$1' (known: --runs, --burners, --jobs, --bound, --)" >&2; exit 2 ;;
  esac
done
for n in "$runs" "$burners" "$jobs" "$bound"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "ctest-under-load.sh: '$n' is not a whole number" >&2; exit 2; }
done
[ -d build/native ] || { echo "ctest-under-load.sh: no build/native (build it first, docs/build.md)" >&2; exit 2; }

pids=()
suite=""
stop_burners() {
  local p
  # A suite stopped halfway goes with all its tests: a test left running would
  # write into the output folder of the same test in the next run.
  if [ -n "$suite" ]; then
    kill -TERM -- "-$suite" 2>/dev/null
    wait "$suite" 2>/dev/null
    suite=""
  fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  pids=()
}
trap stop_burners EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < burners; i++)); do
  timeout "$bound" bash -c 'while :; do :; done' &
  pids+=($!)
done
echo "load: $burners burners on $(nproc) cores, ctest -j $jobs, $runs runs"

logs=$(mktemp -d)
failed_runs=0
total_tests=0
total_failures=0
lines=()
for ((r = 1; r <= runs; r++)); do
  started=$(date +%s)
  # In a process group of its own (ctest and every test it starts), waited for
  # in the background so that a signal stops it at once.
  setsid ctest --preset native -j "$jobs" "${extra[@]}" >"$logs/run$r.log" 2>&1 &
  suite=$!
  wait "$suite"
  suite=""
  wall=$(($(date +%s) - started))
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/run$r.log" | tail -n1)
  if [ -z "$line" ]; then
    lines+=("run $r: ctest gave no result (see $logs/run$r.log)")
    echo "${lines[-1]}"
    failed_runs=$((failed_runs + 1))
    continue
  fi
  fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  tests=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  total_tests=$((total_tests + tests))
  total_failures=$((total_failures + fails))
  lines+=("run $r: $tests tests, $fails failures, wall $wall s, load $(cut -d' ' -f1-3 /proc/loadavg)")
  echo "${lines[-1]}"
  if [ "$fails" -gt 0 ]; then
    failed_runs=$((failed_runs + 1))
    sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \((Failed|Timeout|SEGFAULT|Exception|Child aborted)\)$/  failed: \1/p' \
      "$logs/run$r.log"
  fi
done
stop_burners
echo
printf '%s\n' "${lines[@]}"
echo "$runs runs, $total_tests tests, $total_failures failures, $failed_runs runs with a failure (logs in $logs)"
[ "$failed_runs" -eq 0 ]
