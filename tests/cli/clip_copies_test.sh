#!/usr/bin/env bash
# A phone clip of variable frame rate with its own sound is converted into a
# constant-rate copy before the run, with progress; the next run finds the
# copy and converts nothing. A muted clip needs no copy.
source "$(dirname "$0")/lib.sh"

make_picture a.png 320x240 red
make_picture b.png 320x240 blue
# One second at 30 fps, then frames twice as far apart, with a tone.
ffmpeg -v error -f lavfi -i "testsrc2=size=320x240:rate=30:duration=2" -f lavfi -i "sine=duration=2" \
  -vf "setpts='if(lt(N,30),N,30+(N-30)*2)/30/TB'" -fps_mode vfr -ac 2 -c:a aac \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast -shortest -y phone.mp4
buffer="$XDG_CACHE_HOME/vexa/VideoBuffer"
common=(render --size 320x240 --no-limit --progress a.png phone.mp4 b.png)

run_cli "${common[@]}" -o first.mp4
expect_status 0 "the first run"
grep -q '^conversion=100.00 clips=1/1$' "$work/out.txt" || { cat "$work/out.txt"; fail "no conversion progress"; }
copies=$(find "$buffer" -name '*100.tmp' | wc -l)
[ "$copies" -eq 1 ] || fail "expected one finished copy in $buffer, found $copies"
[ -z "$(find "$buffer" -name '*.tmp' ! -name '*100.tmp')" ] || fail "an unfinished copy was left"
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 first.mp4)
[ "$frames" -gt 0 ] || fail "the video has no frames"
ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 first.mp4 | grep -q . \
  || fail "the clip's sound is missing"

run_cli "${common[@]}" -o second.mp4
expect_status 0 "the second run"
! grep -q '^conversion=' "$work/out.txt" || fail "the second run converted the clip again"

# A cut-off copy left by a crash is never taken for a finished one.
copy=$(find "$buffer" -name '*100.tmp')
mv "$copy" "${copy%100.tmp}.tmp"
run_cli "${common[@]}" -o third.mp4
expect_status 0 "a run after a crash"
grep -q '^conversion=100.00 clips=1/1$' "$work/out.txt" || fail "the cut-off copy was taken for a finished one"
[ -f "$copy" ] && [ ! -f "${copy%100.tmp}.tmp" ] || fail "the copy was not made again"

rm "$copy"
run_cli "${common[@]}" --clip-sound mute -o muted.mp4
expect_status 0 "a muted clip"
! grep -q '^conversion=' "$work/out.txt" || fail "a muted clip was converted"
echo ok
