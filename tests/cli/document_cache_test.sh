#!/usr/bin/env bash
# Rendering from a document leaves nothing of it in the cache; a document
# whose members would unpack far beyond their stored size is refused before
# anything is written; what killed runs left behind is cleaned up.
source "$(dirname "$0")/lib.sh"

password='Kelbrumo@Xandvire'
private="$XDG_CACHE_HOME/vexa/private"

pack() { # ARCHIVE FILE... : 7-Zip's usual compression, from the folder doc
  local archive="$1"; shift
  (cd doc && printf '%s\n' "$password" | 7zz a -t7z -mx=1 -p -bso0 -bsp0 -- "$archive" "$@" >/dev/null)
}
extractions() { find "$private" -mindepth 1 -maxdepth 1 -name '*VXTmp1*' | wc -l; }

make_picture photo.png
mkdir doc
printf '[Ver]\r\nv=203\r\n[0]\r\n3=Pictrues1\r\n5=%s\r\n' "$work/photo.png" > doc/image.lif
pack "$work/shop.pad" image.lif

run_cli --seed 1 render shop.pad --frame-at 1 -o frame.png
expect_status 0 "a render from a document"
[ -f frame.png ] || fail "no frame was written"
[ "$(extractions)" -eq 0 ] || fail "the extraction stayed in the cache after the render"

# A run killed while it extracted leaves its folder; the next one removes it.
mkdir -p "$private/VXTmp1-killed"
head -c 100000 /dev/zero > "$private/VXTmp1-killed/part.bin"
run_cli --seed 1 render shop.pad --frame-at 1 -o frame2.png
expect_status 0 "a render after a killed one"
[ "$(extractions)" -eq 0 ] || fail "the leftover of a killed run was not removed"

# 70 MB of zeros pack into a few kilobytes.
head -c 70M /dev/zero > doc/zeros.bin
pack "$work/bomb.pad" image.lif zeros.bin
[ "$(stat -c %s bomb.pad)" -lt 100000 ] || fail "the crafted document is not small"
run_cli --seed 1 render bomb.pad --frame-at 1 -o bomb.png
[ "$status" -ne 0 ] || fail "a document holding 70 MB of zeros in a few kilobytes was opened"
expect_error_mentions '"zeros.bin" would unpack to 70.0 MB' "the refusal names the member and its size"
[ ! -e bomb.png ] || fail "a frame was written from a refused document"
[ "$(extractions)" -eq 0 ] || fail "the refused document left an extraction"
used=$(du -sk "$XDG_CACHE_HOME" | cut -f1)
[ "$used" -lt 2048 ] || fail "the cache holds ${used} KB after the refusal"
