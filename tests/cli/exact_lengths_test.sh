#!/usr/bin/env bash
# A video of length L at rate r has exactly round(L x r) frames, header,
# trailer and clips included; its sound is as long as its picture; and the
# length limit holds whatever the header and trailer ask for.
source "$(dirname "$0")/lib.sh"

make_picture p1.png 64x36 red
make_picture p2.png 64x36 blue
make_picture head.png 64x36 green
make_picture tail.png 64x36 navy
make_clip clip.mp4 1.5
ffmpeg -v error -f lavfi -i "testsrc=s=64x36:r=5:d=70" -pix_fmt yuv420p -c:v libx264 -y long-clip.mp4
make_song song.mp3 75

frames_of() { ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 "$1"; }
sound_of() { ffprobe -v error -select_streams a:0 -show_entries stream=duration -of csv=p=0 "$1"; }

fps=5
common=(render --seed 1 --size 64x36 --fps "$fps")
# name | frames | arguments
while IFS='|' read -r name frames args; do
  [ -n "$name" ] || continue
  read -r -a extra <<<"$args"
  run_cli "${common[@]}" "${extra[@]}" -o "$name.mp4"
  expect_status 0 "$name"
  got=$(frames_of "$name.mp4")
  [ "$got" -eq "$frames" ] || fail "$name: $got frames, expected $frames"
  sound=$(sound_of "$name.mp4")
  awk -v s="$sound" -v f="$frames" -v r="$fps" 'BEGIN { d = s - f / r; exit !(d < 0.03 && d > -0.03) }' ||
    fail "$name: $sound s of sound for $frames frames"
done <<'CASES'
header, pictures and trailer over the limit|300|--length 55 --header head.png --header-length 4 --trailer tail.png --trailer-length 3 p1.png p2.png p1.png song.mp3
a clip among pictures at the limit|300|--length 60 p1.png clip.mp4 p2.png song.mp3
a trailer longer than the limit leaves|300|--length 20 --trailer tail.png --trailer-length 100 p1.png song.mp3
a header clip longer than the limit leaves|300|--length 6 --header long-clip.mp4 p1.png song.mp3
no limit, a header and a clip|36|--no-limit --length 5 --header head.png --header-length 2.2 p1.png clip.mp4 song.mp3
CASES

# The cut header clip is named.
run_cli "${common[@]}" --length 6 --header long-clip.mp4 p1.png song.mp3 -o cut.mp4
expect_status 0 "a long header clip"
expect_error_mentions "long-clip.mp4" "the header clip that was cut"

# The bundled sample project lasts exactly a minute, and nothing of it is cut.
run_cli demo
expect_status 0 "the sample project"
demo="$HOME/Documents/vexa-sample.mp4"
[ -f "$demo" ] || demo="$HOME/vexa-sample.mp4"
length=$(ffprobe -v error -select_streams v:0 -show_entries stream=duration -of csv=p=0 "$demo")
[ "$length" = "60.000000" ] || fail "the sample project lasts $length s"
! grep -q "60 秒的限制" "$work/err.txt" || fail "the sample project was cut: $(cat "$work/err.txt")"
