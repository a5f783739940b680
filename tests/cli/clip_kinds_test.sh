#!/usr/bin/env bash
# The clips phones and shop cameras make go through probe, render and
# --frame-at: variable and NTSC rates, a phone clip tagged to be turned, clips
# with and without sound, clips of a frame a second or slower, clips shorter
# than one frame, and a raw stream whose metadata gives no rate or length.
# Each run ends by itself with a video of the clips' length; a clip that
# cannot be read is named.
source "$(dirname "$0")/lib.sh"

x264=(-pix_fmt yuv420p -c:v libx264 -preset ultrafast)
small() { # NAME RATE SECONDS: a silent test pattern
  ffmpeg -v error -f lavfi -i "testsrc2=s=160x120:r=$2:d=$3" "${x264[@]}" -y "$1"
}
seconds_of() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }'; }
has_audio() { [ -n "$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$1")" ]; }
loudest() { ffmpeg -nostdin -v info -i "$1" -af volumedetect -vn -f null - 2>&1 | awk '/max_volume/{print int($5)}'; }
# vexa-cli with a bound on its time: a run that hangs fails the test.
run_bounded() {
  status=0
  timeout 120 "$VEXA_CLI" "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -ne 124 ] || fail "vexa-cli $* did not end within two minutes"
}
# The video plays: every frame decodes without a complaint.
expect_plays() { # VIDEO WHAT
  local complaints
  complaints=$(ffmpeg -nostdin -v error -i "$1" -f null - 2>&1) || fail "$2: $1 does not play"
  [ -z "$complaints" ] || fail "$2: $1 plays with errors: $complaints"
}

# Frames 10-25 and 50-55 dropped, their gaps kept: time stamps at odd distances.
ffmpeg -v error -f lavfi -i "testsrc2=s=160x120:r=30:d=3" \
  -vf "select='not(between(n,10,25))*not(between(n,50,55))'" -fps_mode vfr "${x264[@]}" -y vfr.mp4
small ntsc60.mp4 60000/1001 2
small silent.mp4 25 2
# A frame a second: red, lime, blue.
ffmpeg -v error -f lavfi -i "color=red:s=160x120:r=1:d=1" -f lavfi -i "color=lime:s=160x120:r=1:d=1" \
  -f lavfi -i "color=blue:s=160x120:r=1:d=1" -filter_complex "[0:v][1:v][2:v]concat=n=3:v=1[v]" -map "[v]" \
  "${x264[@]}" -y second.mp4
# A phone clip stored on its side: red on top, blue below, with sound, tagged
# to be shown a quarter turned.
ffmpeg -v error -f lavfi -i "color=red:s=160x48:r=25:d=2" -f lavfi -i "color=blue:s=160x48:r=25:d=2" \
  -f lavfi -i "sine=d=2" -filter_complex "[0:v][1:v]vstack[v]" -map "[v]" -map 2:a "${x264[@]}" -c:a aac \
  -y flat.mp4
ffmpeg -v error -i flat.mp4 -c copy -metadata:s:v rotate=90 -y phone.mp4
tag=$(ffprobe -v error -show_entries stream_side_data=rotation -of csv=p=0 phone.mp4)
[[ "$tag" == *90* ]] || fail "this ffmpeg did not tag the phone clip: '$tag'"
# Two frames two seconds apart: red, then blue.
ffmpeg -v error -f lavfi -i "color=red:s=160x120:r=1/2:d=2" -f lavfi -i "color=blue:s=160x120:r=1/2:d=2" \
  -filter_complex "[0:v][1:v]concat=n=2:v=1[v]" -map "[v]" "${x264[@]}" -y slow.mp4
# One frame: a tenth of a second, and a fiftieth (less than a frame at 25 fps).
ffmpeg -v error -f lavfi -i "color=lime:s=160x120:r=10" -frames:v 1 "${x264[@]}" -y blink.mp4
ffmpeg -v error -f lavfi -i "color=lime:s=160x120:r=50" -frames:v 1 "${x264[@]}" -y flash.mp4
# MPEG-4 video without a container: its metadata gives neither rate nor length.
ffmpeg -v error -f lavfi -i "testsrc2=s=160x120:r=25:d=1" -c:v mpeg4 -f m4v -y raw.m4v
echo "not a video" >broken.mp4
make_picture pic.png 160x120 orange

# What probe tells of each.
while IFS='|' read -r clip expected; do
  run_bounded probe "$clip"
  expect_status 0 "probe $clip"
  for field in $expected; do
    grep -qx -- "$field" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "probe $clip: no $field"; }
  done
done <<'CASES'
vfr.mp4|isVariableFrameRate=true NeedConvert=true
ntsc60.mp4|VideoFrameRate=59.94 NeedConvert=true
phone.mp4|VideoRotateNeeded=true hasAudio=true
silent.mp4|hasAudio=false NeedConvert=false
second.mp4|VideoFrameRate=1 NeedConvert=false
slow.mp4|VideoFrameRate=0.5
blink.mp4|PictureDelay=100000
flash.mp4|PictureDelay=20000
raw.m4v|ReadVideoFrameRate=25 VideoFrameRate=15
CASES
run_bounded probe raw.m4v
delay=$(sed -n 's/^PictureDelay=//p' "$work/out.txt")
near "$delay" 1000000 40000 || fail "the raw stream plays $delay us, not its second"
expect_error_mentions "视频文件信息错误" "the raw stream's missing rate"
grep -qx "raw.m4v" "$work/err.txt" || fail "the raw stream is not named with its missing rate"
run_bounded probe broken.mp4
expect_status 1 "probe of a file that is no clip"
expect_error_mentions "broken.mp4" "the broken clip is named"

# Each clip alone makes a video of its own length, which plays.
while IFS='|' read -r clip length; do
  run_bounded render --size 160x160 --no-limit "$clip" -o "alone-${clip%.*}.mp4"
  expect_status 0 "$clip alone"
  expect_plays "alone-${clip%.*}.mp4" "$clip alone"
  near "$(seconds_of "alone-${clip%.*}.mp4")" "$length" 0.1 ||
    fail "$clip alone lasts $(seconds_of "alone-${clip%.*}.mp4") s, not $length s"
done <<'CASES'
vfr.mp4|3
ntsc60.mp4|2
phone.mp4|2
silent.mp4|2
second.mp4|3
slow.mp4|4
blink.mp4|0.1
flash.mp4|0.04
raw.m4v|1
CASES

# The phone clip's sound is there when kept and gone when muted; a silent
# clip gives a silent video.
has_audio alone-phone.mp4 && [ "$(loudest alone-phone.mp4)" -ge -30 ] || fail "the phone clip's sound is lost"
run_bounded render --size 160x160 --clip-sound mute phone.mp4 -o muted.mp4
expect_status 0 "the phone clip muted"
! has_audio muted.mp4 || [ "$(loudest muted.mp4)" -le -80 ] || fail "the muted phone clip is heard"
! has_audio alone-silent.mp4 || [ "$(loudest alone-silent.mp4)" -le -80 ] || fail "the silent clip made a sound"

# Upright: the phone clip is drawn as ffmpeg shows it, portrait between bars
# of the background.
ffmpeg -v error -i phone.mp4 -frames:v 1 -y shown.png
[ "$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x shown.png)" = 96x160 ] ||
  fail "ffmpeg shows the phone clip as $(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x shown.png)"
run_bounded render --size 240x240 --fit --background '#00FF00' phone.mp4 --frame-at 1 -o upright.png
expect_status 0 "a frame of the phone clip"
expect_colour upright.png 84 120 "$(pixel shown.png 24 80)" "the left of the turned clip"
expect_colour upright.png 156 120 "$(pixel shown.png 72 80)" "the right of the turned clip"
expect_colour upright.png 60 4 "$(pixel shown.png 8 2)" "the top of the turned clip"
expect_colour upright.png 20 120 "0 255 0" "the bar left of the portrait clip"
expect_colour upright.png 220 120 "0 255 0" "the bar right of the portrait clip"

# Frames seconds apart stay until the next is due; a clip of one frame has it
# at every time within the video.
run_bounded render --size 160x160 slow.mp4 --frames-at 1,3 -o slow
expect_status 0 "frames of the slow clip"
expect_colour slow/frame-at-1.png 80 80 "255 0 0" "the slow clip's first frame"
expect_colour slow/frame-at-3.png 80 80 "0 0 255" "the slow clip's second frame"
# Between pictures (two seconds each), at 25 fps, each still for its second.
run_bounded render --size 160x160 --no-limit pic.png second.mp4 pic.png --frames-at 2.5,3.5,4.5 -o second
expect_status 0 "frames of the clip of a frame a second"
expect_colour second/frame-at-2.5.png 80 80 "255 0 0" "the first second of the clip"
expect_colour second/frame-at-3.5.png 80 80 "0 255 0" "the second second of the clip"
expect_colour second/frame-at-4.5.png 80 80 "0 0 255" "the third second of the clip"
run_bounded render --size 160x160 blink.mp4 --frame-at 0.07 -o blink.png
expect_status 0 "a frame inside a clip of one frame"
expect_colour blink.png 80 80 "0 255 0" "the clip of one frame"

# All together between two pictures, with a clip that cannot be read: the
# video lasts the pictures and the clips, the phone clip is heard, and the
# broken clip is named and left out.
clips=(vfr.mp4 ntsc60.mp4 phone.mp4 silent.mp4 second.mp4 slow.mp4 blink.mp4 flash.mp4 raw.m4v)
run_bounded render --size 160x160 --no-limit pic.png "${clips[@]}" broken.mp4 pic.png -o all.mp4
expect_status 0 "every kind of clip in one video"
expect_error_mentions "读取文件 $work/broken.mp4 出错" "the broken clip is named"
expect_plays all.mp4 "every kind of clip"
# Two pictures of a second and a transition each, and the clips' lengths.
planned=$(awk 'BEGIN { print 2 * 2 + (3 + 2.002 + 2 + 2 + 3 + 4 + 0.1 + 0.02 + 1) }')
near "$(seconds_of all.mp4)" "$planned" 0.3 || fail "every kind of clip lasts $(seconds_of all.mp4) s, planned $planned s"
has_audio all.mp4 && [ "$(loudest all.mp4)" -ge -30 ] || fail "the phone clip is not heard among the others"
run_bounded render --size 160x160 --no-limit --strict pic.png "${clips[@]}" broken.mp4 pic.png -o strict.mp4
expect_status 3 "--strict with a broken clip"
[ ! -e strict.mp4 ] || fail "--strict wrote a video although a clip was left out"

# Frames drawn on their own through all of them.
times=$(seq -s, 0 0.5 21)
run_bounded render --size 160x160 --no-limit pic.png "${clips[@]}" pic.png --frames-at "$times" -o shots
expect_status 0 "frames through every kind of clip"
[ "$(ls shots | wc -l)" -eq "$(echo "$times" | tr ',' '\n' | wc -l)" ] || fail "$(ls shots | wc -l) frames written"
echo ok
