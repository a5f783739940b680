#!/usr/bin/env bash
# A frame is the same however it is reached: for every shipped template, a
# project with a clip, a header, a trailer, a timed text and a watermark gives
# the same pixels drawn from the first frame upwards, drawn in a shuffled
# order, and decoded from the video written losslessly.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"

ffmpeg -v error -f lavfi -i "testsrc2=s=480x320" -frames:v 1 -y pattern.png
make_picture red.png 320x240 red
make_picture tall.png 240x400 teal
make_picture header.png 320x180 navy
make_picture trailer.png 320x180 olive
make_clip clip.mp4 1.5

key() { sed -n "s/^$2=//p" "$1" | tr -d '\r' | head -1 | grep . || echo 0; }
even() { echo $(( ($1 / 8 + 1) / 2 * 2 )); }
# The RGB checksum of every frame of a video or of a numbered picture sequence.
checksums() { ffmpeg -v error -i "$1" -map 0:v:0 -fps_mode passthrough -pix_fmt rgb24 -f framemd5 - | grep -v '^#' | awk '{ print $NF }'; }

fps=10
checked=0
for file in "$data"/Gjmb/Opt/*.vxt; do
  name=$(basename "$file")
  size="$(even "$(key "$file" ScreenW)")x$(even "$(key "$file" ScreenH)")"
  pictures=(pattern.png red.png clip.mp4 tall.png pattern.png) length=7
  # Effect videos take turns over many frames: the one that freezes a frame
  # under its matte comes fourth.
  [ "$(key "$file" ShowMode)" != 1 ] || { pictures+=(red.png pattern.png tall.png red.png); length=45; }
  same=(--seed 7 --template "$name" --size "$size" --fps "$fps" --length "$length" --motion 9
        --header header.png --header-length 2 --trailer trailer.png --trailer-length 2
        --text "新品上市" --watermark-text "Vexa" "${pictures[@]}")
  rm -rf "$name" && mkdir "$name"
  run_cli render "${same[@]}" --video-codec PNG -o "$name/video.mov"
  expect_status 0 "$name: the lossless video"
  run_cli render "${same[@]}" --frames "$name/walk"
  expect_status 0 "$name: the frames in order"
  count=$(ls "$name/walk" | wc -l)
  [ "$count" -ge $((10 * fps)) ] || fail "$name: only $count frames"
  # Every frame again, in an order of their own, by one painter.
  times=$(seq 0 $((count - 1)) | shuf --random-source=<(yes) | awk -v r="$fps" '{ printf "%s%g", (NR > 1 ? "," : ""), $1 / r }')
  run_cli render "${same[@]}" --frames-at "$times" -o "$name/shuffled"
  expect_status 0 "$name: the frames in a shuffled order"
  mkdir "$name/sorted"
  for n in $(seq 0 $((count - 1))); do
    mv "$name/shuffled/frame-at-$(awk -v n="$n" -v r="$fps" 'BEGIN { printf "%g", n / r }').png" \
      "$name/sorted/$(printf 'frame-%05d.png' $((n + 1)))"
  done
  checksums "$name/video.mov" >"$name/video.md5"
  checksums "$name/walk/frame-%05d.png" >"$name/walk.md5"
  checksums "$name/sorted/frame-%05d.png" >"$name/shuffled.md5"
  [ "$(wc -l <"$name/video.md5")" -eq "$count" ] || fail "$name: the video has $(wc -l <"$name/video.md5") frames"
  cmp -s "$name/walk.md5" "$name/video.md5" ||
    fail "$name: frames $(diff "$name/walk.md5" "$name/video.md5" | grep -c '^<') of the walk differ from the video's"
  cmp -s "$name/walk.md5" "$name/shuffled.md5" ||
    fail "$name: frames $(diff "$name/walk.md5" "$name/shuffled.md5" | grep -c '^<') drawn out of order differ"
  checked=$((checked + 1))
done
[ "$checked" -ge 10 ] || fail "only $checked templates were checked"
