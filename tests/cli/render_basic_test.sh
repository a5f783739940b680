#!/usr/bin/env bash
# A picture and a song become a video with a picture and a sound track.
source "$(dirname "$0")/lib.sh"

make_picture a.png
make_picture b.jpg 640x480 blue
make_song song.wav 3
run_cli --seed 1 render a.png b.jpg song.wav --length 2 -o out.mp4
expect_status 0 "a plain render"
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 out.mp4 | sort | tr '\n' ' ')
[ "$streams" = "audio video " ] || fail "streams of the video: '$streams'"
