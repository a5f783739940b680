#!/usr/bin/env bash
# Remakes the animated previews of the 14 presets (T0.gif ... T13.gif), shown
# by the template dialog, with our own engine: vexa-cli draws each preset on
# the sample pictures, ffmpeg packs the frames into a small GIF.
# Usage: data/Template/make-previews.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cli="${1:-$root/build}/src/app/vexa-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
samples="$root/data/samples"
pictures=("$samples/product-01.jpg" "$samples/product-03.jpg" "$samples/product-02.jpg" "$samples/product-04.png")
for tag in $(seq 0 13); do
  rm -rf "$work/frames"
  "$cli" --seed "$((tag + 1))" render --preset "$tag" --size 192x108 --fps 10 --display 1.2 --transition-time 0.8 \
    "${pictures[@]}" --frames "$work/frames" >/dev/null 2>&1
  ffmpeg -loglevel error -y -framerate 10 -i "$work/frames/frame-%05d.png" \
    -vf "split[a][b];[a]palettegen=max_colors=64:stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=4" \
    -loop 0 "$here/T$tag.gif"
done
ls -l "$here"/T*.gif
