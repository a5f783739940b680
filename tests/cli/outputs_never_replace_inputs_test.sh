#!/usr/bin/env bash
# An output never replaces an input (not even with -y), replaces an existing
# file only with -y, and is written under a temporary name that never stays.
source "$(dirname "$0")/lib.sh"

make_picture pic.jpg
make_picture input.png 320x240 blue
make_clip clip.mp4 1
make_song song.m4a 1
ln -s clip.mp4 alias.mp4
sums() { md5sum pic.jpg input.png clip.mp4 song.m4a; }
before=$(sums)

# Each row: what is tried, then the arguments; every one is refused.
while IFS='|' read -r what args; do
  eval "run_cli render $args"
  expect_status 1 "$what"
  [ "$(sums)" = "$before" ] || fail "an input changed: $what"
done <<'ROWS'
a clip made into itself|clip.mp4 -y -o clip.mp4
music made into the video|pic.jpg song.m4a -y -o song.m4a
a link to an input|clip.mp4 -y -o alias.mp4
a frame over an input picture|input.png --frame-at 0.5 -o input.png
a frame over an input picture with -y|input.png --frame-at 0.5 -y -o input.png
ROWS
expect_error_mentions "input.png" "the refusal names the file"

# Existing outputs stay unless -y is given.
echo "an earlier frame" > frame.png
run_cli render pic.jpg --frame-at 0.5 -o frame.png
expect_status 1 "an existing PNG without -y"
expect_error_mentions "-y" "the refusal says how to replace it"
[ "$(cat frame.png)" = "an earlier frame" ] || fail "the PNG was replaced without -y"
run_cli render pic.jpg --frame-at 0.5 -y -o frame.png
expect_status 0 "an existing PNG with -y"
[ "$(head -c 4 frame.png | tail -c 3)" = "PNG" ] || fail "the PNG was not replaced with -y"

mkdir frames
echo "an earlier frame" > frames/frame-00001.png
run_cli render pic.jpg --length 1 --frames frames
expect_status 1 "frames over earlier frames without -y"
[ "$(cat frames/frame-00001.png)" = "an earlier frame" ] || fail "a frame was replaced without -y"
[ "$(ls frames)" = "frame-00001.png" ] || fail "frames were written although refused"
run_cli render pic.jpg --length 1 --fps 5 -y --frames frames
expect_status 0 "frames over earlier frames with -y"
[ "$(ls frames | wc -l)" -eq 5 ] || fail "frames written: $(ls frames | tr '\n' ' ')"

echo "an earlier video" > out.mp4
run_cli render pic.jpg --length 1 -o out.mp4
expect_status 1 "an existing video without -y"
[ "$(cat out.mp4)" = "an earlier video" ] || fail "the video was replaced without -y"
run_cli render pic.jpg --length 1 -y -o out.mp4
expect_status 0 "an existing video with -y"
ffprobe -v error out.mp4 || fail "the replaced video does not read"

leftovers=$(find . -name '*.part*')
[ -z "$leftovers" ] || fail "temporary files stayed: $leftovers"
