#!/usr/bin/env bash
# Sets up a fresh Debian machine (tools/setup.sh), builds natively and runs the
# game.
#   ./run.sh                             web edition in a 640x390 window
#   ./run.sh --device                    device edition, full screen
#   ./run.sh --device --window 1280x750  device edition in a window of that size
# Any other argument goes to the game (e.g. --headless --frames 300).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$repo"

usage() {
  cat <<'EOT'
usage: ./run.sh [--device] [game options]
  (none)                 set up, build natively and play the web edition in a 640x390 window
  --device               the device edition, full screen
  --device --window WxH  the device edition in a window of that size
  --help                 this text (nothing is set up or built)
game options, passed on to the game:
  --window WxH  --trace-input
  --headless [--frames N] [--dt S] [--seed N] [--script file.json]
             [--screenshot F1,F2,...] [--dump F1,F2,...] [--out DIR]   (docs/headless.md)
EOT
}

edition=vantrel-web
args=()
for arg in "$@"; do
  case "$arg" in
    -h | --help) usage; exit 0 ;;
    --device) edition=vantrel-device ;;
    *) args+=("$arg") ;;
  esac
done

tools/setup.sh
[ -f build/native/CMakeCache.txt ] || cmake --preset native
cmake --build build/native -j "$(nproc)" --target "$edition"

exe=build/native/apps/$edition
if [ ! -x "$exe" ]; then
  echo "run.sh: $exe was not built (apps/${edition#vantrel-}_edition.cpp missing?)" >&2
  exit 1
fi
exec "$exe" "${args[@]}"
