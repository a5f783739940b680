#!/usr/bin/env bash
# The shipped shop stickers: enough of them, each a PNG with transparency
# around its shape, and the script that makes them makes the same set.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"
adorn="$data/pictures/adorn"

# The build tree is the folder above vexa-cli that holds CMakeCache.txt.
build="$(dirname "$VEXA_CLI")"
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build="$(dirname "$build")"; done
painter="$build/tools/sticker-painter/sticker-painter"
[ -x "$painter" ] || fail "no sticker-painter at $painter (cmake --build build --target sticker-painter)"

shipped="$(cd "$adorn" && ls -- *.png)"
count=$(printf '%s\n' "$shipped" | grep -c .)
[ "$count" -ge 30 ] || fail "only $count stickers in $adorn"

# Alpha of pixel (x, y).
alpha() {
  ffmpeg -nostdin -v error -i "$1" -vf "format=rgba,crop=1:1:$2:$3" -f rawvideo -pix_fmt rgba - | od -An -tu1 | awk '{ print $4 }'
}

while read -r name; do
  file="$adorn/$name"
  read -r fmt w h < <(ffprobe -v error -select_streams v:0 -show_entries stream=pix_fmt,width,height \
                        -of csv=p=0 "$file" </dev/null | awk -F, '{ print $3, $1, $2 }')
  case "$fmt" in rgba | ya8 | rgba64be | ya16be) ;; *) fail "$name has no alpha channel ($fmt)" ;; esac
  [ "$w" -ge 64 ] && [ "$w" -le 512 ] && [ "$h" -ge 64 ] && [ "$h" -le 512 ] || fail "$name is ${w}x${h}"
  [ "$(alpha "$file" 0 0)" = 0 ] || fail "$name is not see-through at its top-left corner"
done <<<"$shipped"

bytes=$(cat "$adorn"/*.png | wc -c)
[ "$bytes" -lt 1000000 ] || fail "the stickers take $bytes bytes"

bash "$adorn/make-stickers.sh" "$painter" "$work/remade" || fail "make-stickers.sh failed"
remade="$(cd "$work/remade" && ls -- *.png)"
[ "$remade" = "$shipped" ] || fail "make-stickers.sh makes another set: $(diff <(echo "$shipped") <(echo "$remade") | tr '\n' ' ')"
