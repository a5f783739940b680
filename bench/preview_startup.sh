#!/usr/bin/env bash
# How quickly the preview ("效果预览") shows and plays the sample project, and
# whether it keeps 25 frames a second: vexa-cli preview runs the window's
# preview without the window. Targets: first picture <= 1 s, playback <= 3 s,
# no frame due left unshown.
# Usage: bench/preview_startup.sh [BUILD_DIR] [RUNS]   (default: build, 3)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$here/build}/src/app/vexa-cli"
runs="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
printf '%-6s %14s %16s %18s\n' "run" "first picture" "playback start" "frames shown/due"
for run in $(seq 1 "$runs"); do
  "$cli" preview "$here"/data/samples/product-0*.* "$here"/data/samples/music-01.mp3 --play 10 >"$work/out" 2>/dev/null
  first=$(awk -F'\t' '/^first picture/{print $2}' "$work/out")
  start=$(awk -F'\t' '/^playback start/{print $2}' "$work/out")
  frames=$(awk -F'\t' '/^frames shown/{print $2}' "$work/out")
  printf '%-6s %14s %16s %18s\n' "$run" "$first" "$start" "$frames"
done
echo "targets: first picture <= 1000 ms, playback start <= 3000 ms, frames shown >= frames due"
