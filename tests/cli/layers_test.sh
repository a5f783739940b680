#!/usr/bin/env bash
# Timed texts and stickers from the command line land on the pictures, stay in
# a saved document, and bad values are refused with the name the user gave.
source "$(dirname "$0")/lib.sh"

make_picture a.png 640x360 orange
make_picture b.png 640x360 blue
make_picture star.png 64x64 red
printf '新品上市 & 包邮\n\n' > texts.txt
common=(--seed 1 render --motion 0 --transition 177 --display 5 --transition-time 0 --no-limit)

frames() { # DIR [options...]: the frames at 2.5 s (first picture) and 7.5 s (second)
  local dir=$1; shift
  run_cli "${common[@]}" "$@" --frames-at 2.5,7.5 -o "$dir"
  expect_status 0 "frames into $dir"
}
frames plain a.png b.png
frames texted --texts texts.txt --text-style tag a.png b.png
frames stickered --sticker star.png@40,30 a.png b.png

cmp -s plain/frame-at-2.5.png texted/frame-at-2.5.png && fail "the first picture shows no timed text"
cmp -s plain/frame-at-7.5.png texted/frame-at-7.5.png || fail "an empty line of the texts file still put a text on the second picture"
cmp -s plain/frame-at-2.5.png stickered/frame-at-2.5.png && fail "the sticker is not on the first picture"
cmp -s plain/frame-at-7.5.png stickered/frame-at-7.5.png && fail "the sticker is not on the second picture"

# A saved document holds both and draws the same frames after it is opened.
run_cli plan --motion 0 --transition 177 --display 5 --transition-time 0 --no-limit \
  --texts texts.txt --text-style tag --sticker star.png@40,30 a.png b.png --save shop.padx
expect_status 0 "saving the project"
[ -s shop.padx ] || fail "no document written"
run_cli plan shop.padx a.png --save shop.padx
expect_status 1 "an existing document is not replaced without -y"
run_cli "${common[@]}" shop.padx --frames-at 2.5 -o reopened
expect_status 0 "frames of the reopened document"
frames both --texts texts.txt --text-style tag --sticker star.png@40,30 a.png b.png
cmp -s both/frame-at-2.5.png reopened/frame-at-2.5.png || fail "the reopened document draws another frame"

# Bad values name what was given.
run_cli render --texts missing.txt a.png -o x.mp4
expect_status 1 "a texts file that is not there"
expect_error_mentions "missing.txt" "the texts file"
run_cli render --sticker nothere.png a.png -o x.mp4
expect_status 1 "a sticker file that is not there"
expect_error_mentions "nothere.png" "the sticker file"
run_cli render --text-style fancy --text x a.png -o x.mp4
expect_status 2 "an unknown text style"
expect_error_mentions "fancy" "the style"
[ ! -e x.mp4 ] || fail "a refused run wrote a video"
echo ok
