#!/usr/bin/env bash
# Opens the picture editor on a virtual screen with a sample picture that
# carries a price text and a sticker, on the crop tab with its crop marks, and
# saves a picture of it:
#   tools/editor-screenshot.sh [OUT.png]     (build first: ./vexa.sh build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-vexa-editor.png}")"
build_dir="${VEXA_BUILD_DIR:-$here/build}"
cli="$build_dir/src/app/vexa-cli"
# A user of its own, so the real settings and any running window stay untouched.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run" \
  HOME="$scratch"
sticker="$(ls "$here"/data/pictures/adorn/*.png | head -n 1)"
"$cli" plan --save "$scratch/edited.pad" "$here"/data/samples/product-0*.jpg >/dev/null
"$cli" edit "$scratch/edited.pad" --item 1 --add-text "¥99 新品上市@60,60" --add-sticker "$sticker@700,80" >/dev/null
VEXA_SCREENSHOT="$out" xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/src/app/vexa" --edit "$scratch/edited.pad"
echo "$out"
