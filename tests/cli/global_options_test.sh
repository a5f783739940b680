#!/usr/bin/env bash
# Global options go before or after the command; the libraries' own log lines
# (a damaged JPEG's, a broken MP3 frame's) show only with -v.
source "$(dirname "$0")/lib.sh"

for c in red lime blue yellow purple white; do make_picture "$c.png" 160x120 "$c"; done
pictures=(red.png lime.png blue.png yellow.png purple.png white.png)

# The same seed makes the same choices wherever it is given.
run_cli --seed 3 plan "${pictures[@]}"
expect_status 0 "a seed before the command"
cp out.txt before.txt
run_cli plan "${pictures[@]}" --seed 3
expect_status 0 "a seed after the command"
cmp -s before.txt out.txt || { diff before.txt out.txt >&2; fail "--seed after plan made other choices"; }

run_cli --seed 3 render red.png lime.png --length 4 --size 320x240 --frames before
expect_status 0 "frames with a seed before the command"
run_cli render --seed 3 red.png lime.png --length 4 --size 320x240 --frames after
expect_status 0 "frames with a seed after the command"
diff -r before after >/dev/null || fail "--seed after render drew other frames"

run_cli plan red.png --seed
expect_status 2 "--seed without a value"
expect_error_mentions "--seed" "the option is named"
run_cli render red.png --seed many -o x.mp4
expect_status 2 "--seed with a word"
expect_error_mentions "whole number" "what --seed takes"
run_cli settings -v
expect_status 0 "settings with a global option"
run_cli settings extra
expect_status 2 "settings with an argument"

# A JPEG cut short still shows, and libjpeg complains about it; an MP3 with
# a stretch of zeros still plays, and the decoder complains about it.
make_picture whole.jpg 320x240
head -c $(($(stat -c %s whole.jpg) * 2 / 3)) whole.jpg >cut.jpg
make_song song.mp3 3
dd if=/dev/zero of=song.mp3 bs=1 seek=$(($(stat -c %s song.mp3) / 3)) count=3000 conv=notrunc status=none

library_lines() { grep -cE 'Corrupt JPEG|premature end|\[mp3|Header missing|backstep' "$work/err.txt" || true; }
run_cli render cut.jpg song.mp3 --length 2 -o quiet.mp4
expect_status 0 "a damaged JPEG and MP3"
[ "$(library_lines)" -eq 0 ] || { cat "$work/err.txt" >&2; fail "the libraries' log lines reached a normal run"; }
for v in -v --verbose; do
  run_cli render cut.jpg song.mp3 --length 2 -o "loud$v.mp4" "$v"
  expect_status 0 "a damaged JPEG and MP3 with $v"
  grep -q 'JPEG' "$work/err.txt" || { cat "$work/err.txt" >&2; fail "$v did not show libjpeg's complaint"; }
  grep -q 'mp3' "$work/err.txt" || { cat "$work/err.txt" >&2; fail "$v did not show the MP3 decoder's complaint"; }
done
