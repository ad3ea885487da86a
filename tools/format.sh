#!/usr/bin/env bash
# Keeps the C++ sources in the style of the checked-in .clang-format.
#   tools/format.sh          rewrites every file that is off
#   tools/format.sh --check  lists the files that are off and fails if any
# The style is held with Debian bookworm's clang-format 14; another major
# version formats some constructs differently, so the check is skipped there
# (with a note) rather than failing on the tool's own differences.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "format.sh: unknown option '$1' (known: --check)" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format.sh: clang-format is missing; run tools/setup.sh" >&2
  exit 2
fi
major=$(clang-format --version | sed -E 's/.*version ([0-9]+).*/\1/')
if [ "$major" != 14 ]; then
  echo "format.sh: clang-format $major found; the style is kept with version 14, so nothing was checked"
  exit 0
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$check" = 0 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

# One clang-format per file, several at once; a file that is off is named.
mapfile -t off < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort)
if [ "${#off[@]}" -gt 0 ]; then
  echo "format.sh: ${#off[@]} file(s) are not in the project's style (tools/format.sh fixes them):"
  printf '  %s\n' "${off[@]}"
  exit 1
fi
echo "format.sh: ${#files[@]} files in style"
