#!/usr/bin/env bash
# The effect and alpha videos that Effects.ini and Alpha.ini name: the
# shipped ones can all be used, and names from those files that leave the
# data folder or are no video are refused with the name given.
source "$(dirname "$0")/lib.sh"

run_cli scene-videos
expect_status 0 "scene-videos lists the shipped files"
[ "$(grep -c $'^effect\t.*\tok$' "$work/out.txt")" -eq 6 ] || { cat "$work/out.txt"; fail "not six usable effect videos"; }
grep -q $'^effect\tIR0011\t0\t11\t[0-9]*\t320x180\t.*iris-reveal.mp4\tok$' "$work/out.txt" || fail "the iris matte not read from its key"
grep -q $'^alpha\t-\t-\t6 stretched\t[0-9]*\t[0-9]*x[0-9]*\t.*shine-sweep.mp4\tok$' "$work/out.txt" || fail "the alpha video not listed"

# A data folder of one's own: outside names, missing files and non-videos.
data="$work/data"
mkdir -p "$data/fx"
make_clip "$data/fx/good.mp4" 1
echo "not a video" >"$data/fx/text.mp4"
make_clip "$work/outside.mp4" 1
cat >"$data/Effects.ini" <<'INI'
[file]
ok0306=fx\good.mp4
up0306=../outside.mp4
ab0306=/etc/hostname
no0306=fx/none.mp4
tx0306=fx/text.mp4
x=fx/good.mp4
INI
printf '[file]\nF=fx/../../outside.mp4\nM=0\n' >"$data/Alpha.ini"
VEXA_DATA_DIR="$data" run_cli scene-videos
expect_status 0 "a folder with refused entries is still listed"
line() { grep $'^effect\t'"$1"$'\t' "$work/out.txt" || fail "no line for $1"; }
line ok0306 | grep -q $'\t3\t6\t25\t320x240\t.*good.mp4\tok$' || fail "the good video"
line up0306 | grep -q 'leaves the data folder' || fail "a name climbing out is not refused"
line ab0306 | grep -q 'not a name inside the data folder' || fail "an absolute path is not refused"
line no0306 | grep -q 'does not exist' || fail "a missing file"
line tx0306 | grep -q 'cannot be decoded' || fail "a file that is no video"
line x | grep -q $'\t3\t1\t.*\tok$' || fail "a short key keeps start 3 and mode 1"
grep -q $'^alpha\t.*fx/../../outside.mp4\t.*leaves the data folder' "$work/out.txt" || fail "the alpha file climbing out"
echo "scene-videos: ok"
