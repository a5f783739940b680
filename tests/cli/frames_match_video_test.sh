#!/usr/bin/env bash
# Frames written on their own (--frame-at, --frames-at, --frames) have the
# size and rate of the video the same profile makes.
source "$(dirname "$0")/lib.sh"

size_of() { ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$1"; }
frames_of() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }

make_picture wide.png 360x200 orange
make_picture tall.png 200x360 teal

# The square, the portrait and the automatic (from the pictures) profile.
for profile in 0 3 4; do
  run_cli render wide.png tall.png --length 2 --profile "$profile" -o "video$profile.mp4"
  expect_status 0 "the video of profile $profile"
  run_cli render wide.png tall.png --length 2 --profile "$profile" --frame-at 0.5 -o "frame$profile.png"
  expect_status 0 "a frame of profile $profile"
  [ "$(size_of "frame$profile.png")" = "$(size_of "video$profile.mp4")" ] ||
    fail "profile $profile: frame $(size_of "frame$profile.png"), video $(size_of "video$profile.mp4")"
done

# A run's own size and rate hold for its frames as for its video.
run_cli render wide.png --length 2 --profile 1 --size 320x240 --fps 10 -o small.mp4
expect_status 0 "a video with its own size and rate"
run_cli render wide.png --length 2 --profile 1 --size 320x240 --fps 10 --frames small
expect_status 0 "its frames"
[ "$(ls small | wc -l)" -eq "$(frames_of small.mp4)" ] ||
  fail "$(ls small | wc -l) frames written, the video has $(frames_of small.mp4)"
[ "$(size_of small/frame-00001.png)" = "320x240" ] || fail "the frames are $(size_of small/frame-00001.png)"

# Mid-transition, where each frame differs from the next, --frame-at S draws
# frame round(S x rate) of the video (up to the video's compression).
make_picture red.png 320x240 red
make_picture blue.png 320x240 blue
same=(--seed 1 red.png blue.png --length 4 --transition 10 --motion 0 --profile 0 --fps 20)
run_cli render "${same[@]}" -o wipe.mp4
expect_status 0 "the video of a wipe"
run_cli render "${same[@]}" --frame-at 2.2 -o wipe.png
expect_status 0 "a frame of the wipe"
ffmpeg -v error -i wipe.mp4 -vf "select=eq(n\,44)" -frames:v 1 -y video-frame.png
psnr=$(ffmpeg -hide_banner -i wipe.png -i video-frame.png \
  -lavfi "[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr" -f null - 2>&1 | sed -n 's/.*average:\([0-9.inf]*\).*/\1/p')
awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p > 40) }' || fail "the frame at 2.2 s differs from the video's frame 44 (PSNR $psnr dB)"
