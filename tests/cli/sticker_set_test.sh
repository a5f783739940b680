#!/usr/bin/env bash
# The shipped shop stickers: enough of them, each a PNG with transparency
# around its shape, and the script that makes them makes the same set.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"
adorn="$data/pictures/adorn"

painter="$(painter_in_build sticker-painter)"

shipped="$(cd "$adorn" && ls -- *.png)"
count=$(printf '%s\n' "$shipped" | grep -c .)
[ "$count" -ge 30 ] || fail "only $count stickers in $adorn"

while read -r name; do
  file="$adorn/$name"
  read -r _ fmt w h < <(picture_facts "$file")
  case "$fmt" in rgba | ya8 | rgba64be | ya16be) ;; *) fail "$name has no alpha channel ($fmt)" ;; esac
  [ "$w" -ge 64 ] && [ "$w" -le 512 ] && [ "$h" -ge 64 ] && [ "$h" -le 512 ] || fail "$name is ${w}x${h}"
  [ "$(alpha_at "$file" 0 0)" = 0 ] || fail "$name is not see-through at its top-left corner"
done <<<"$shipped"

bytes=$(cat "$adorn"/*.png | wc -c)
[ "$bytes" -lt 1000000 ] || fail "the stickers take $bytes bytes"

bash "$adorn/make-stickers.sh" "$painter" "$work/remade" || fail "make-stickers.sh failed"
remade="$(cd "$work/remade" && ls -- *.png)"
[ "$remade" = "$shipped" ] || fail "make-stickers.sh makes another set: $(diff <(echo "$shipped") <(echo "$remade") | tr '\n' ' ')"
