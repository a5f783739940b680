#!/usr/bin/env bash
# Starts the window on a virtual screen with the sample project and saves a
# picture of it, for looking at the window on a machine without a desktop:
#   tools/window-screenshot.sh [OUT.png]     (build first: ./vexa.sh build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-vexa-window.png}")"
build_dir="${VEXA_BUILD_DIR:-$here/build}"
# A user of its own, so the real settings and any running window stay untouched.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
# One who has seen the tutorial and the hint after adding pictures, so the
# window itself is what the picture shows.
mkdir -p "$scratch/config/vexa"
printf '[Options]\nNoShowHelp=1\n[Hint]\nEditImage=1\n' >"$scratch/config/vexa/Settings.vxs"
XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run" \
  HOME="$scratch" VEXA_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build_dir/src/app/vexa" "$here"/data/samples/product-0*.* "$here"/data/samples/music-01.mp3
echo "$out"
