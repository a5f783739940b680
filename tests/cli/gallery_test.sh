#!/usr/bin/env bash
# The sticker and edge galleries from the command line: listing, importing
# and deleting the user's own edges, and unreadable gallery files named
# without hiding the others.
source "$(dirname "$0")/lib.sh"

imported="$XDG_CONFIG_HOME/vexa/pictures/rim2"

run_cli edges
expect_status 0 "edges lists the shipped galleries"
grep -q $'^装饰美化\t[0-9]*x[0-9]*\t' "$work/out.txt" || fail "no decorative edges listed"
grep -q $'^淘宝专用\t' "$work/out.txt" || fail "no shop edges listed"
! grep -q '本地导入' "$work/out.txt" || fail "imported edges listed before any import"

run_cli stickers
expect_status 0 "stickers lists the shipped stickers"
[ "$(grep -c $'^[0-9]*x[0-9]*\t.*\\.png$' "$work/out.txt")" -ge 30 ] || fail "too few stickers listed"

# Importing: PNG pictures only, a taken name gets the next free one.
make_picture frame.png 160x120
make_picture photo.jpg
run_cli edges --import frame.png photo.jpg
expect_status 2 "a file that is no PNG is named"
expect_error_mentions "photo.jpg" "the skipped file"
grep -qxF $'added\t'"$imported/frame.png" "$work/out.txt" || fail "frame.png not imported"
run_cli edges --import frame.png
expect_status 0 "the same file again"
grep -qxF $'added\t'"$imported/frame (2).png" "$work/out.txt" || fail "no free name for the second copy"
run_cli edges --import "$imported/frame.png"
expect_status 2 "a file already among the imported edges"
expect_error_mentions "$imported/frame.png" "the file already imported"
[ "$(ls "$imported" | wc -l)" -eq 2 ] || fail "imported folder holds $(ls "$imported")"

run_cli edges
grep -qF $'本地导入\t160x120\t'"$imported/frame (2).png" "$work/out.txt" || fail "imported edges not listed"

# Deleting: only an imported edge, by path or by name.
run_cli edges --delete "$work/frame.png"
expect_status 2 "a file outside the imported edges"
expect_error_mentions "$work/frame.png" "the refused file"
[ -f "$work/frame.png" ] || fail "a file outside the imported edges was deleted"
run_cli edges --delete "$imported/../../../../../frame.png"
expect_status 2 "a path climbing out of the imported edges"
[ -f "$work/frame.png" ] || fail "a path with .. deleted a file outside"
run_cli edges --delete "frame (2).png"
expect_status 0 "an imported edge by name"
[ ! -e "$imported/frame (2).png" ] || fail "the imported edge is still there"
grep -qF $'deleted\t'"$imported/frame (2).png" "$work/out.txt" || fail "the deletion is not reported"
run_cli edges --delete gone.png
expect_status 2 "an imported edge that does not exist"
expect_error_mentions "gone.png" "the missing edge"

run_cli edges --import
expect_status 2 "--import without files"
run_cli edges stray.png
expect_status 2 "a file without --import"
expect_error_mentions "stray.png" "the stray argument"
run_cli stickers extra
expect_status 2 "stickers takes no arguments"

# A broken file in a gallery is named; the rest is still listed.
data="$work/data"
mkdir -p "$data/pictures/adorn" "$data/pictures/rim"
make_picture "$data/pictures/adorn/good.png" 64x64
head -c 60 "$data/pictures/adorn/good.png" >"$data/pictures/adorn/broken.png"
cp "$data/pictures/adorn/good.png" "$data/pictures/adorn/broken.png.txt"
cp "$data/pictures/adorn/"{good,broken}.png "$data/pictures/rim/"
VEXA_DATA_DIR="$data" run_cli stickers
expect_status 0 "a gallery with a broken file"
[ "$(grep -vc '^#' "$work/out.txt")" -eq 1 ] || fail "listed: $(cat "$work/out.txt")"
grep -qF "$data/pictures/adorn/good.png" "$work/out.txt" || fail "the good sticker is not listed"
expect_error_mentions "$data/pictures/adorn/broken.png" "the broken sticker"
VEXA_DATA_DIR="$data" run_cli edges
expect_status 0 "an edge gallery with a broken file"
grep -qF "$data/pictures/rim/good.png" "$work/out.txt" || fail "the good edge is not listed"
expect_error_mentions "$data/pictures/rim/broken.png" "the broken edge"
