#!/usr/bin/env bash
# Sets up the machine (Debian and npm packages, the browser libraries), builds
# everything (native with tests, both browser editions, the sanitizer build)
# and runs every test: CTest (unit and scenario runs), the unit tests and a few
# headless runs again under the sanitizers, and the headless Chromium tests.
# Skipped tests are listed apart; one skipped for want of anything the set-up
# installs (GL, a tool, a font) is a failure. Ends with
# "N passed, N failed"; exits non-zero on any failure. Results for CI in
# build/test-results (JUnit XML).
set -uo pipefail
if [ $# -gt 0 ]; then
  case "$1" in
    -h | --help) status=0 ;;
    *) echo "test.sh: unknown option '$1'" >&2; status=2 ;;
  esac
  cat <<'EOT'
usage: ./test.sh
  Sets up the machine, builds native, browser and sanitizer builds and runs every test; takes no
  options. To run parts: docs/build.md (ctest --preset native, the browser tests in tests/browser).
EOT
  exit "$status"
fi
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

# The code's style (tools/format.sh rewrites what the check names).
step "format check" tools/format.sh --check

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

# --- Skipped tests, apart: CTest counts a skipped test as passed. A skip fails
# the run unless its reason is one no set-up can mend (this machine's own
# hardware); a missing tool, font or GL driver is the set-up's to install.
unmendable_skips=(
  'this machine has a rumble device'
)
report_skips() {
  local log=$1 preset=$2 name n=0 bad=0 output reason why
  local names
  names=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$log" | sort -u)
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    n=$((n + 1))
    # The reason is in the test's own output.
    output=$(ctest --preset "$preset" -R "^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$name")\$" -V 2>&1)
    why=""
    for reason in "${unmendable_skips[@]}"; do
      grep -qF "$reason" <<<"$output" && why=$reason
    done
    if [ -n "$why" ]; then
      echo "  skipped ($why): $name"
    else
      grep -q 'no GL context can be made here' <<<"$output" && why="no GL" || why="the set-up should have provided it"
      echo "  skipped, a failure ($why): $name"
      bad=$((bad + 1))
    fi
  done <<<"$names"
  echo "$n skipped, $bad of them failures"
  passed=$((passed - n))
  if [ "$bad" -gt 0 ]; then
    failed=$((failed + bad))
    failures+=("$bad tests skipped for want of what the set-up installs")
  fi
  return 0
}
[ "$native_ok" = 1 ] && step "skipped tests" report_skips "$results/ctest.log" native

# --- Sanitizers: the unit tests and a few headless runs of each edition under
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer. The other
# scenario runs and the stress runs' long forms stay with the Release build.
run_sanitized() {
  local log=$results/ctest-debug.log
  # Mesa unloads its GL driver at exit, so LeakSanitizer cannot name the
  # driver's own once-per-process allocations and the suppressions miss
  # them. Loaded up front, the driver stays mapped and is named.
  local driver
  driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n1)
  [ -n "$driver" ] && local -x LD_PRELOAD=$driver   # for these runs only
  ctest --preset debug -j "$jobs" --timeout 600 --output-junit "$results/ctest-debug.xml" \
    -E '^scenario_|^contract_' 2>&1 | tee "$log"
  ctest --preset debug -j "$jobs" --timeout 600 \
    -R '^scenario_(shell_(web|device)_logo|table_(web|device)_break)$' 2>&1 | tee -a "$log"
  local line fails total
  while read -r line; do
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    [ "$fails" -eq 0 ] || failures+=("sanitized ctest: $fails of $total")
  done < <(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log")
  grep -q 'tests passed' "$log" || { failed=$((failed + 1)); failures+=("sanitized ctest did not run"); }
  return 0
}
debug_ok=0
step "debug configure" cmake --preset debug &&
  step "debug build" cmake --build build/debug -j "$jobs" && debug_ok=1
[ "$debug_ok" = 1 ] && step "sanitized ctest" run_sanitized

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
