#!/usr/bin/env bash
# --clip-sound, --clip-volume and --music-volume-under-clips set every clip's
# sound as the clip editor does: a muted clip is heard no more, a quieter one
# quieter. The volumes are those of the mix with the music.
source "$(dirname "$0")/lib.sh"

make_clip tone.mp4 2
make_song song.mp3 5
loudest() { # FILE: the peak level in dB (a whole number)
  ffmpeg -v info -i "$1" -af volumedetect -vn -f null - 2>&1 | awk '/max_volume/{print int($5)}'
}
# The music is silent under the clip, so what is heard is the clip.
common=(render --size 320x240 --no-limit --music-volume-under-clips 0 tone.mp4 song.mp3)

run_cli "${common[@]}" -o kept.mp4
expect_status 0 "the clip's own sound"
run_cli "${common[@]}" --clip-volume 25 -o quiet.mp4
expect_status 0 "a quieter clip"
# Without music a muted clip leaves the video silent.
run_cli render --size 320x240 --no-limit --clip-sound mute tone.mp4 -o muted.mp4
expect_status 0 "a muted clip"
kept=$(loudest kept.mp4) quiet=$(loudest quiet.mp4)
[ "$quiet" -le $((kept - 9)) ] || fail "25 % is not about 12 dB quieter: kept $kept dB, 25 % $quiet dB"
if ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 muted.mp4 | grep -q .; then
  muted=$(loudest muted.mp4)
  [ "$muted" -le -80 ] || fail "the muted clip is heard: $muted dB"
fi

run_cli "${common[@]}" --clip-sound loud -o bad.mp4
expect_status 2 "an unknown --clip-sound"
expect_error_mentions "--clip-sound" "the option"
echo ok
