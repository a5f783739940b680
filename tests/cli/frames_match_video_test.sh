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

# --frame-at S and --frames-at draw exactly frame round(S x rate) of the
# video: compared losslessly (PNG frames in a QuickTime file) mid-transition,
# mid-motion and inside a clip.
ffmpeg -v error -f lavfi -i "testsrc2=s=480x320" -frames:v 1 -y pattern.png
make_picture blue.png 320x240 blue
make_clip clip.mp4 1.5
same=(--seed 1 pattern.png clip.mp4 blue.png --length 5 --transition 10 --motion 9 --profile 0 --fps 20)
run_cli render "${same[@]}" --video-codec PNG -o lossless.mov
expect_status 0 "a lossless video"
run_cli render "${same[@]}" --frame-at 0.35 -o at.png
expect_status 0 "a frame of it"
run_cli render "${same[@]}" --frames-at 1.6,2.2,4.1 -o at
expect_status 0 "frames of it"
rgb_md5() {
  ffmpeg -v error -i "$1" -map 0:v:0 ${2:+-vf "select=eq(n\\,$2)"} -frames:v 1 -pix_fmt rgb24 -f framemd5 - |
    tail -1 | awk '{print $NF}'
}
for pair in at.png:7 at/frame-at-1.6.png:32 at/frame-at-2.2.png:44 at/frame-at-4.1.png:82; do
  file=${pair%%:*} n=${pair##*:}
  [ -n "$(rgb_md5 "$file")" ] && [ "$(rgb_md5 "$file")" = "$(rgb_md5 lossless.mov "$n")" ] ||
    fail "$file differs from the video's frame $n"
done
