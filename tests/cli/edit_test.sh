#!/usr/bin/env bash
# vexa-cli edit: one picture of a document edited as the picture editor does,
# the document saved with it, apply-to-all, and bad requests named.
source "$(dirname "$0")/lib.sh"

make_picture p1.png 1200x800 white
make_picture p2.png 1200x800 green
make_picture p3.png 1200x800 yellow
make_picture stamp.png 64x64 red
make_clip clip.mp4 1
run_cli plan --save shop.pad p1.png p2.png p3.png clip.mp4
expect_status 0 "saving the document"
cp shop.pad before.pad

# Crop square on the turned picture, a price, a sticker, a transition for all.
run_cli edit shop.pad --item 1 --turn 90 --crop square --add-text "¥99@40,40" --add-sticker stamp.png@500,500 \
  --transition 5 --apply-to-all transition --preview preview.png
expect_status 0 "editing the first picture"
grep -qF "applied to all	2 pictures" "$work/out.txt" || fail "apply-to-all did not reach the two other pictures"
# The preview of an 800 x 800 picture in a 700 x 500 area is 500 x 500; the
# sticker's corner at (500, 500) is at (312, 312) there.
set -- $(pixel preview.png 330 330)
[ "$1" -gt 230 ] && [ "$2" -lt 25 ] && [ "$3" -lt 25 ] || fail "the sticker is not where it was put: $*"

run_cli plan shop.pad
expect_status 0 "reading the edited document"
line() { awk -v n="$1" '$1 == n' "$work/out.txt"; }
line 1 | grep -q "800x800" || fail "the first picture is not cropped square: $(line 1)"
for n in 1 2 3; do
  [ "$(line "$n" | awk '{print $4}')" = 5 ] || fail "picture $n has not transition 5: $(line "$n")"
done

# Bad requests are named, exit with a failure and leave the document as it was.
cp shop.pad edited.pad
run_cli edit shop.pad --item 9 --mirror
expect_status 1 "a picture beyond the list"
expect_error_mentions "--item 9" "the position given"
run_cli edit shop.pad --item 4 --mirror
expect_status 1 "a clip does not mirror"
expect_error_mentions "clip.mp4 is a clip" "what a clip takes"
run_cli edit shop.pad --add-sticker missing.png
expect_status 1 "a missing sticker"
expect_error_mentions "missing.png" "the sticker file"
cmp -s shop.pad edited.pad || fail "a refused edit changed the document"
run_cli edit shop.pad --crop round
expect_status 2 "an unknown crop"
expect_error_mentions "--crop" "the option"
run_cli edit --mirror
expect_status 2 "no document"

# A clip is set as the clip editor sets it.
run_cli edit shop.pad --item 4 --turn 90 --crop output --clip-volume 40 --fade-in --save clipped.pad
expect_status 0 "a clip's turn, crop and sound"
grep -qF "edited	clip.mp4" "$work/out.txt" || fail "the clip was not edited"

# --save writes another document and keeps the one given.
run_cli edit before.pad --mode watermark --add-text "小店" --save marked.pad
expect_status 0 "a watermark into another document"
[ -f marked.pad ] || fail "--save wrote nothing"

# Every --add-text adds a layer and keeps the ones before, in one call or the next.
darkest() { ffmpeg -v error -i "$1" -vf "crop=$2,format=gray" -f rawvideo - | od -An -tu1 -v | tr -s ' ' '\n' | grep . | sort -n | head -1; }
crop_md5() { ffmpeg -v error -i "$1" -vf "crop=$2" -f rawvideo -pix_fmt rgb24 - | md5sum | cut -d' ' -f1; }
frame_of() { run_cli render "$1" --size 600x400 --motion 0 --transition 177 --frame-at 0.6 -o "$2"; expect_status 0 "a frame of $1"; }
cp before.pad one.pad
run_cli edit one.pad --item 1 --add-text "AAA@40,40"
expect_status 0 "one text"
frame_of one.pad one.png
cp before.pad three.pad
run_cli edit three.pad --item 1 --add-text "AAA@40,40" --add-text "BBB@40,500"
expect_status 0 "two texts in one call"
run_cli edit three.pad --item 1 --add-text "CCC@600,300"
expect_status 0 "a third text in another call"
frame_of three.pad three.png
[ "$(crop_md5 three.png 100:50:15:15)" = "$(crop_md5 one.png 100:50:15:15)" ] || fail "the first text was changed"
[ "$(darkest three.png 100:50:15:245)" -lt 100 ] || fail "the second text is missing"
[ "$(darkest three.png 100:50:295:145)" -lt 100 ] || fail "the third text is missing"
echo "ok"
