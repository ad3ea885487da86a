#!/usr/bin/env bash
# Sets up the machine (Debian and npm packages, the browser libraries), builds
# everything (native with tests, both browser editions) and runs every test:
# CTest (unit and scenario runs) and the headless Chromium tests. Ends with
# "N passed, N failed"; exits non-zero on any failure. Results for CI in
# build/test-results (JUnit XML).
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$repo"
jobs=$(nproc)
results=$repo/build/test-results
export NODE_PATH=/usr/share/nodejs   # Debian's emcc needs its node modules

passed=0
failed=0
failures=()
timings=()

# Runs one step; a failed step counts as a failure and the run goes on.
step() {
  local name=$1 started=$SECONDS
  shift
  echo
  echo "=== $name"
  if "$@"; then
    timings+=("$name: $((SECONDS - started)) s")
    return 0
  fi
  timings+=("$name: $((SECONDS - started)) s (failed)")
  failed=$((failed + 1))
  failures+=("$name")
  return 1
}

summary() {
  echo
  echo "=== summary"
  printf '  %s\n' "${timings[@]}"
  [ "${#failures[@]}" -gt 0 ] && printf '  failed: %s\n' "${failures[@]}"
  echo "$passed passed, $failed failed"
}

started=$SECONDS
if ! step "set-up" tools/setup.sh --web; then
  summary
  exit 1
fi
rm -rf "$results" && mkdir -p "$results"

native_ok=0
step "native configure" cmake --preset native &&
  step "native build" cmake --build build/native -j "$jobs" && native_ok=1

wasm_ok=0
step "browser libraries" tools/build-wasm-deps.sh &&
  step "wasm configure" cmake --preset wasm &&
  step "wasm build" cmake --build build/wasm -j "$jobs" && wasm_ok=1

# --- CTest: unit tests and headless scenario runs
run_ctest() {
  local log=$results/ctest.log
  # A hung test fails after 5 minutes instead of stalling CI.
  ctest --preset native -j "$jobs" --timeout 300 --output-junit "$results/ctest.xml" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
  if [ -n "$line" ]; then
    local total fails
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    [ "$fails" -eq 0 ] || failures+=("ctest: $fails of $total")
  elif grep -q 'No tests were found' "$log"; then
    echo "(no CTest tests yet)"
  elif [ "$rc" -ne 0 ]; then
    failed=$((failed + 1))
    failures+=("ctest did not run")
  fi
  return 0
}
if [ "$native_ok" = 1 ]; then
  step "ctest" run_ctest
else
  echo "(ctest skipped: the native build failed)"
fi

# --- Stress runs' counts: the runs are CTest tests (label "stress", see
# tests/stress/README.md); their counts lines are shown here.
stress_counts() {
  grep -ohE '[A-Za-z][^<>&]*: tries [0-9]+, failures [0-9]+, worst [^<&]*' "$results/ctest.xml" 2>/dev/null ||
    echo "(no stress counts in the CTest results)"
  return 0
}
[ "$native_ok" = 1 ] && step "stress counts" stress_counts

# --- Browser tests, on the editions just built
site=""
[ "$wasm_ok" = 1 ] && site=$repo/build/wasm/web
run_browser_tests() {
  local xml=$results/browser.xml
  (cd tests/browser && VANTREL_WASM_DIR=$site node --test \
      --test-reporter=tap --test-reporter-destination=stdout \
      --test-reporter=junit --test-reporter-destination="$xml")
  # The JUnit file ends with the runner's counts, as comments.
  count() { sed -nE "s/^[[:space:]]*<!-- $1 ([0-9]+) -->/\1/p" "$xml" 2>/dev/null | tail -n1; }
  local pass fail cancelled
  pass=$(count pass)
  fail=$(count fail)
  cancelled=$(count cancelled)
  if [ -z "$pass" ] || [ -z "$fail" ]; then
    failed=$((failed + 1))
    failures+=("browser tests did not run")
    return 0
  fi
  fail=$((fail + ${cancelled:-0}))
  passed=$((passed + pass))
  failed=$((failed + fail))
  [ "$fail" -eq 0 ] || failures+=("browser tests: $fail failed")
  return 0
}
if [ -n "$site" ]; then
  echo "(browser tests on $site)"
  step "browser tests" run_browser_tests
else
  echo "(browser tests skipped: the browser build failed)"
fi

timings+=("total: $((SECONDS - started)) s")
summary
[ "$failed" -eq 0 ]
