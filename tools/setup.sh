#!/usr/bin/env bash
# Installs every Debian and npm package the project needs. Idempotent: what is
# already present is skipped. As root it installs; otherwise it prints the
# command to run and stops.
#   tools/setup.sh            native build and every CTest test (unit, scenario, sound listing)
#   tools/setup.sh --web      also emscripten, Chromium, the library sources
#                             (a deb-src entry) and the browser tests' npm packages
#   tools/setup.sh --assets   also the asset generators' tools (tools/art, tools/sounds)
#   tools/setup.sh --print-deb-src   only print the deb-src entries it would write
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

want_web=0
want_assets=0
print_deb_src=0
for arg in "$@"; do
  case "$arg" in
    --web) want_web=1 ;;
    --assets) want_assets=1 ;;
    --print-deb-src) print_deb_src=1 ;;
    *) echo "setup.sh: unknown option '$arg' (known: --web, --assets, --print-deb-src)" >&2; exit 2 ;;
  esac
done

# Add packages here, one group per line.
native_pkgs=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev
  libbox2d-dev libepoxy-dev libtweeny-dev nlohmann-json3-dev
  libgtest-dev googletest
  clang-format              # tools/format.sh, the test command's style check
  valgrind                  # the table bench counts instructions under callgrind (its header)
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  fonts-dejavu-core         # the text tests draw with DejaVu Sans
  vorbis-tools python3 python3-numpy python3-scipy   # the sound listing test (tests/SoundListing.cmake)
  python3-cairo python3-pil fonts-dejavu-extra        # the build draws the 2x and 4x pictures (cmake/FinerArt.cmake)
  xvfb xauth                # the windowed runs' tests: a real X window on a virtual screen
)
web_pkgs=(
  emscripten chromium
  brotli gzip               # the browser files are served precompressed
  dpkg-dev xz-utils patch   # apt-get source unpacks with these
)
# Only to regenerate the committed assets (with the native group's python3,
# numpy, scipy, cairo, Pillow, vorbis-tools and DejaVu); builds and tests do
# not need them.
asset_pkgs=(
  fonttools fonts-dotgothic16 sox
)

# The browser build compiles its libraries from these Debian source packages.
source_pkgs=(box2d libsdl2 libsdl2-mixer libsdl2-ttf freetype)
apt_etc=${VANTREL_APT_ETC:-/etc/apt}   # another folder only to try the derivation
deb_src_file=$apt_etc/sources.list.d/vantrel-deb-src.sources

is_root() { [ "$(id -u)" -eq 0 ]; }

pkgs=("${native_pkgs[@]}")
if [ "$want_web" = 1 ]; then
  pkgs+=("${web_pkgs[@]}")
  # Any node with npm will do (some machines carry a newer one than Debian's).
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || pkgs+=(nodejs npm)
  # Only for serving the pages by hand (python3 -m http.server).
  command -v python3 >/dev/null 2>&1 || pkgs+=(python3)
fi
[ "$want_assets" = 1 ] && pkgs+=("${asset_pkgs[@]}")

# deb-src stanzas for the machine's own Debian entries: same URIs, suites and
# components. Only suites of this release (bookworm, bookworm-updates, ...):
# third-party repositories publish no sources.
derive_deb_src() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "setup.sh: no VERSION_CODENAME in /etc/os-release" >&2; return 1; }
  local files=()
  [ -f "$apt_etc/sources.list" ] && files+=("$apt_etc/sources.list")
  for f in "$apt_etc"/sources.list.d/*.list "$apt_etc"/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$deb_src_file" ] && files+=("$f")
  done
  local f
  for f in "${files[@]}"; do
    case "$f" in
      *.sources) awk -v cn="$codename" -f - "$f" <<'AWK'
function flush(   n, i, s, keep, out) {
  if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "") {
    n = split(suites, s, " "); out = ""
    for (i = 1; i <= n; i++)
      if (s[i] == cn || index(s[i], cn "-") == 1) out = out (out == "" ? "" : " ") s[i]
    if (out != "") {
      printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, out, comps
      if (signed != "") printf "Signed-By: %s\n", signed
      printf "\n"
    }
  }
  types = uris = suites = comps = signed = enabled = ""
}
/^[ \t]*#/ { next }
/^[ \t]*$/ { flush(); next }
{
  key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
  if (key == "Types") types = val
  else if (key == "URIs") uris = val
  else if (key == "Suites") suites = val
  else if (key == "Components") comps = val
  else if (key == "Signed-By") signed = val
  else if (key == "Enabled") enabled = val
}
END { flush() }
AWK
      ;;
      *.list) awk -v cn="$codename" '
        $1 == "deb" {
          opts = ""; i = 2
          if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
          uri = $i; suite = $(i + 1); comps = ""
          for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
          if (suite != cn && index(suite, cn "-") != 1) next
          signed = ""
          if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, suite, comps
          if (signed != "") printf "Signed-By: %s\n", signed
          printf "\n"
        }' "$f" ;;
    esac
  done
}

if [ "$print_deb_src" = 1 ]; then
  derive_deb_src
  exit 0
fi

need_update=0
deb_src_text=""
if [ "$want_web" = 1 ]; then
  deb_src_text="# Written by tools/setup.sh: source entries matching this machine's own.
$(derive_deb_src)"
  if ! grep -q '^Types: deb-src' <<<"$deb_src_text"; then
    echo "setup.sh: found no Debian entry in the apt sources to derive deb-src from" >&2
    exit 1
  fi
  if [ "$(cat "$deb_src_file" 2>/dev/null)" != "$deb_src_text" ]; then
    need_update=1
  elif ! apt-cache showsrc "${source_pkgs[0]}" >/dev/null 2>&1 \
       || [ -z "$(apt-cache showsrc "${source_pkgs[0]}" 2>/dev/null)" ]; then
    need_update=1
  fi
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

apt_cmd=(apt-get install -y --no-install-recommends)
if [ "${#missing[@]}" -gt 0 ] || [ "$need_update" = 1 ]; then
  if ! is_root; then
    echo "Missing system set-up. Run as root:" >&2
    [ "$need_update" = 1 ] && echo "  $0 $*   (writes $deb_src_file)" >&2
    [ "${#missing[@]}" -gt 0 ] && echo "  apt-get update && ${apt_cmd[*]} ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if [ "$need_update" = 1 ]; then
    printf '%s\n' "$deb_src_text" > "$deb_src_file.tmp"
    mv "$deb_src_file.tmp" "$deb_src_file"
  fi
  apt-get update -q
  [ "${#missing[@]}" -gt 0 ] && "${apt_cmd[@]}" "${missing[@]}"
fi
echo "setup: native packages present"

if [ "$want_web" = 1 ]; then
  echo "setup: web packages and deb-src entry present"
  # The browser tests' npm packages, exactly as pinned in package-lock.json.
  browser="$repo/tests/browser"
  stamp="$browser/node_modules/.package-lock.json"
  if [ ! -f "$stamp" ] || [ "$browser/package-lock.json" -nt "$stamp" ]; then
    (cd "$browser" && npm ci --no-audit --no-fund)
  fi
  echo "setup: npm packages present"
fi
