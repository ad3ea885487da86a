#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: packages already
# present are skipped. As root it installs; otherwise it prints the command.
#   tools/setup.sh            native build, headless runs and unit tests
#   tools/setup.sh --web      also emscripten, Chromium and the library sources
set -euo pipefail

want_web=0
for arg in "$@"; do
  case "$arg" in
    --web) want_web=1 ;;
    *) echo "setup.sh: unknown option '$arg' (known: --web)" >&2; exit 2 ;;
  esac
done

native_pkgs=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev
  libbox2d-dev libepoxy-dev libtweeny-dev nlohmann-json3-dev
  libgtest-dev googletest
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
)
web_pkgs=(
  emscripten chromium dpkg-dev
)

pkgs=("${native_pkgs[@]}")
if [ "$want_web" = 1 ]; then
  pkgs+=("${web_pkgs[@]}")
  # Any node with npm will do (some machines carry a newer one than Debian's).
  command -v npm >/dev/null 2>&1 || pkgs+=(nodejs npm)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

apt_cmd=(apt-get install -y --no-install-recommends)
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && ${apt_cmd[*]} ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  "${apt_cmd[@]}" "${missing[@]}"
fi
echo "setup: native packages present"
