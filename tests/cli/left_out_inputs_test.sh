#!/usr/bin/env bash
# An input that cannot be used is a warning, listed again at the end, and the
# run succeeds; --strict makes it a failure of its own (exit 3) that writes
# nothing. Missing music follows the same rule as a missing picture.
source "$(dirname "$0")/lib.sh"

make_picture pic.png
make_song song.wav 2
echo "not a picture" > broken.png

run_cli render pic.png missing.jpg broken.png song.wav missing.mp3 --length 2 -o out.mp4
expect_status 0 "inputs left out"
[ -f out.mp4 ] || fail "no video"
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 out.mp4 | sort | tr '\n' ' ')
[ "$streams" = "audio video " ] || fail "the music that could be used is missing: '$streams'"
if grep -q "error:" "$work/err.txt"; then cat "$work/err.txt" >&2; fail "a left-out input is reported as an error"; fi
summary=$(sed -n '/left out:/,$p' "$work/err.txt")
for name in missing.jpg broken.png missing.mp3; do
  grep -qF "$name" <<<"$summary" || { cat "$work/err.txt" >&2; fail "the summary does not list $name"; }
done
grep -qF "pic.png" <<<"$summary" && fail "the summary lists a used input"

run_cli render pic.png missing.mp3 --length 2 --strict -o strict.mp4
expect_status 3 "--strict with missing music"
[ ! -e strict.mp4 ] || fail "--strict wrote a video"
expect_error_mentions "missing.mp3" "the summary under --strict"

run_cli plan pic.png missing.jpg
expect_status 0 "plan with a picture left out"
run_cli plan pic.png missing.jpg --strict
expect_status 3 "plan --strict with a picture left out"

run_cli render missing.jpg -o none.mp4
expect_status 1 "nothing usable"

# Codec names are names: separators cannot smuggle fields into the profile.
while IFS='|' read -r what args; do
  eval "run_cli render pic.png $args -o codec.mp4"
  expect_status 2 "$what"
  [ ! -e codec.mp4 ] || fail "a video was made: $what"
done <<'ROWS'
a video codec carrying profile fields|--fps 30 --video-codec 'H264&25&AAC&3+&&&'
an unknown video codec|--video-codec NOSUCHCODEC
an audio codec carrying a separator|--audio-codec 'AAC&3'
a video codec given as audio|--audio-codec H264
a quality with separators|--quality '3+&&&'
ROWS
run_cli render pic.png --video-codec 'H264&25&AAC&3+&&&' -o codec.mp4
expect_error_mentions "H264&25&AAC&3+&&&" "the refusal names the codec as typed"
expect_error_mentions "MPEG4" "the refusal offers the known codecs"

run_cli render pic.png --length 1 --fps 30 --video-codec mpeg4 -o fine.mp4
expect_status 0 "a known codec in any case"
codec=$(ffprobe -v error -select_streams v -show_entries stream=codec_name,r_frame_rate -of csv=p=0 fine.mp4)
[ "$codec" = "mpeg4,30/1" ] || fail "codec and rate of the video: $codec"

"$VEXA_CLI" help render | grep -q "exit status" || fail "help render does not document the exit statuses"
