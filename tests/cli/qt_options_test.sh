#!/usr/bin/env bash
# Qt's own options are not taken from our arguments: they are unknown options
# like any other, and a file whose name looks like one is a file after "--".
source "$(dirname "$0")/lib.sh"

make_picture pic.png
ffmpeg -v error -f lavfi -i color=c=blue:s=320x240 -frames:v 1 -f image2 -c:v png -y ./-reverse

run_cli render pic.png -platform xcb -o x.mp4
expect_status 2 "a Qt option"
expect_error_mentions "-platform" "the unknown option is named"
[ ! -e x.mp4 ] || fail "a video was made"

run_cli render pic.png -reverse -o x.mp4
expect_status 2 "a file named like a Qt option, without --"
expect_error_mentions "-reverse" "the argument is named, not dropped"

run_cli plan -- -reverse pic.png
expect_status 0 "a file named -reverse after --"
grep -qF -- "-reverse" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "the plan lacks -reverse"; }
[ "$(grep -c 'x240' "$work/out.txt")" -eq 2 ] || { cat "$work/out.txt" >&2; fail "the plan does not hold both pictures"; }

run_cli render --length 1 -o x.mp4 -- -reverse
expect_status 0 "a render of a file named -reverse"
[ -f x.mp4 ] || fail "no video"
