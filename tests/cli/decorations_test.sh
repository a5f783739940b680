#!/usr/bin/env bash
# Header, edge, background and watermark from the command line show in the
# frames where they belong, and bad values name what was given.
source "$(dirname "$0")/lib.sh"

make_picture tall.png 180x320 orange
make_picture head.png 640x360 green
make_picture stamp.png 64x64 red
# A blue rim 40 pixels wide around a see-through centre.
ffmpeg -v error -f lavfi -i "color=c=blue:s=640x360,format=rgba,geq=r=0:g=0:b=255:a='255*(1-between(X,40,599)*between(Y,40,319))'" \
  -frames:v 1 -y edge.png
common=(--seed 1 render --size 640x360 --motion 0 --transition 177 --display 2 --transition-time 0 --no-limit --fit)

# Fitted pictures lie on white unless a colour is given.
run_cli "${common[@]}" tall.png --frame-at 1 -o white.png
expect_status 0 "a fitted picture"
expect_colour white.png 20 180 "255 255 255" "the default background"
run_cli "${common[@]}" --background '#102030' tall.png --frame-at 1 -o colour.png
expect_status 0 "a background colour"
expect_colour colour.png 20 180 "16 32 48" "the chosen background colour"

# The edge's rim covers the border, its centre shows the picture; the
# watermark sits in the bottom-right corner; the header comes first.
run_cli "${common[@]}" --edge edge.png --watermark stamp.png --header head.png --header-length 2 \
  tall.png --frames-at 1,3 -o deco
expect_status 0 "a decorated video"
expect_colour deco/frame-at-3.png 10 180 "0 0 255" "the edge's rim"
expect_colour deco/frame-at-3.png 320 180 "255 165 0" "the picture inside the edge"
expect_colour deco/frame-at-3.png 600 320 "255 0 0" "the watermark"
expect_colour deco/frame-at-1.png 320 180 "0 128 0" "the header picture"

# The header's time is part of the video.
run_cli "${common[@]}" --header head.png --header-length 3 tall.png -o video.mp4
expect_status 0 "a video with a header"
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 video.mp4)
awk -v l="$length" 'BEGIN { exit !(l > 4.8 && l < 5.3) }' || fail "header 3 s + picture 2 s gave $length s"

# Bad values name what was given.
run_cli render --edge nothere.png tall.png -o x.mp4
expect_status 1 "an edge that is not there"
expect_error_mentions "nothere.png" "the edge file"
run_cli render --background '#12' tall.png -o x.mp4
expect_status 2 "a malformed colour"
expect_error_mentions "#12" "the colour"
run_cli render --header-length 500 --header head.png tall.png -o x.mp4
expect_status 2 "a header length out of range"
[ ! -e x.mp4 ] || fail "a refused run wrote a video"

# A decoration's file is an input: never replaced by the output, not even with -y.
cp head.png keep.png
run_cli "${common[@]}" --header head.png tall.png -o head.png -y
expect_status 1 "writing over the header picture"
cmp -s head.png keep.png || fail "the header picture was replaced"
echo ok
