#!/usr/bin/env bash
# --frames-at writes the frames at several times in one call, one file per
# time in the folder -o names, with the same rules as --frame-at: no time
# beyond the video, nothing replaced without -y, nothing half-written.
source "$(dirname "$0")/lib.sh"

size_of() { ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$1"; }
make_picture red.png 160x120 red
make_picture blue.png 160x120 blue
pictures=(--seed 1 red.png blue.png --length 4 --profile 0)

run_cli render "${pictures[@]}" --frames-at 0.5,3,1.25,3.0 -o shots
expect_status 0 "frames at four times"
[ "$(ls shots)" = "$(printf 'frame-at-0.5.png\nframe-at-1.25.png\nframe-at-3.png')" ] ||
  fail "written: $(ls shots | tr '\n' ' ')"
[ "$(size_of shots/frame-at-3.png)" = "800x800" ] || fail "a frame of profile 0 is $(size_of shots/frame-at-3.png)"
# Each equals the frame --frame-at writes for its time.
run_cli render "${pictures[@]}" --frame-at 1.25 -o one.png
expect_status 0 "one frame"
cmp -s one.png shots/frame-at-1.25.png || fail "--frames-at and --frame-at drew 1.25 s differently"

# Refusals name what is wrong and write nothing.
while IFS='|' read -r args status mentions; do
  read -ra extra <<<"$args"
  run_cli render "${pictures[@]}" "${extra[@]}"
  expect_status "$status" "$args"
  expect_error_mentions "$mentions" "$args"
done <<'CASES'
--frames-at 1,9.5 -o late|1|no frame at 9.5 s
--frames-at 4 -o late|1|no frame at 4 s
--frame-at 9.5 -o late.png|1|no frame at 9.5 s
--frames-at 1,x -o bad|2|"x" is not
--frames-at 1 -o shot.png|2|into a folder
--frames-at 1|2|give -o FOLDER
--frames-at 1 --frame-at 2 -o both|2|only one of
CASES
[ ! -e late ] && [ ! -e bad ] && [ ! -e late.png ] && [ ! -e both ] || fail "a refused call wrote: $(ls)"

# An earlier frame stays unless -y is given; a file where the folder should be
# is not replaced.
before=$(md5sum shots/frame-at-3.png)
run_cli render "${pictures[@]}" --seed 2 --frames-at 3 -o shots
expect_status 1 "a frame that exists"
expect_error_mentions "frame-at-3.png already exists" "the existing frame is named"
[ "$(md5sum shots/frame-at-3.png)" = "$before" ] || fail "the existing frame was changed"
run_cli render "${pictures[@]}" --frames-at 3,1 -o shots -y
expect_status 0 "frames replaced with -y"
[ -f shots/frame-at-1.png ] || fail "no frame at 1 s"
touch plain
run_cli render "${pictures[@]}" --frames-at 1 -o plain
expect_status 2 "a file as the folder"
[ ! -s plain ] || fail "the file was changed"
[ -z "$(find . -name '*.part*')" ] || fail "temporary files stayed: $(find . -name '*.part*')"
