#!/usr/bin/env bash
# A file name that is not valid UTF-8 is found and used; messages name it as
# typed; an output cannot be given such a name (it could not be written as
# typed); the stand-ins used on the way leave nothing behind.
source "$(dirname "$0")/lib.sh"

odd=$'pic\xff.png'
make_picture "$odd"
make_picture plain.png 320x240 blue
make_song $'song\xfe.wav' 1

run_cli plan "$odd" plain.png $'song\xfe.wav'
expect_status 0 "a picture and music with non-UTF-8 names"
[ "$(grep -c 'x240' "$work/out.txt")" -eq 2 ] || { cat "$work/out.txt" "$work/err.txt" >&2; fail "the odd picture is not in the plan"; }
grep -q '^music' "$work/out.txt" || { cat "$work/out.txt" >&2; fail "the odd music is not in the plan"; }

run_cli render "$odd" $'song\xfe.wav' --length 1 -o odd.mp4
expect_status 0 "a render of the odd picture"
[ -f odd.mp4 ] || fail "no video"
[ -f "$odd" ] || fail "the odd picture is gone"

run_cli render "$odd" $'gone\xff.jpg' --length 1 -o odd2.mp4
expect_status 0 "a missing odd name is left out"
expect_error_mentions "gone" "the missing file is named"
if grep -q "/names/" "$work/err.txt"; then cat "$work/err.txt" >&2; fail "a stand-in path reached a message"; fi

run_cli render plain.png --length 1 -o $'out\xff.mp4'
expect_status 1 "an output name that is not UTF-8"
expect_error_mentions "UTF-8" "the refusal says why"
[ -z "$(ls | grep '^out.*mp4')" ] || fail "an output was written under another name: $(ls)"

run_cli probe "$odd"
expect_status 0 "probe of the odd name"
grep -q '^ImageSizeW=320' "$work/out.txt" || fail "probe did not read it"

leftover=$(find "$XDG_CACHE_HOME" -path '*/cli-*' 2>/dev/null || true)
[ -z "$leftover" ] || fail "the process folder stayed: $leftover"
