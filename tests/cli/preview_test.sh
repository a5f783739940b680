#!/usr/bin/env bash
# vexa-cli preview plays the video while it is made, as the window's 效果预览
# does, and refuses pictures lasting longer than two minutes.
source "$(dirname "$0")/lib.sh"
export SDL_AUDIODRIVER=dummy

make_picture a.png 320x240 orange
make_picture b.png 320x240 teal
run_cli preview --size 320x240 --display 2 --transition-time 0.5 --no-limit a.png b.png --play 2
expect_status 0 "a short preview"
grep -q "^playback start" "$work/out.txt" || fail "no playback start reported"
shown=$(awk -F'\t' '/^frames shown/{split($2, f, " "); print f[1] - f[3]}' "$work/out.txt")
[ "${shown:-0}" -ge 0 ] || fail "frames were left unshown: $(grep '^frames' "$work/out.txt")"

run_cli preview --display 61 --no-limit a.png b.png --play 1
expect_status 1 "pictures of more than two minutes"
expect_error_mentions "超过了 2 分钟" "the preview's length limit"
echo ok
