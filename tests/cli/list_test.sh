#!/usr/bin/env bash
# vexa-cli list: the picture list as its window shows it, reordered and
# edited in place as dragging and the row editors do, saved, and bad rows named.
source "$(dirname "$0")/lib.sh"

for c in red green blue yellow white; do make_picture "$c.png" 800x600 "$c"; done
make_clip clip.mp4 12

row() { awk -F'\t' -v n="$1" '$1 == n' "$work/out.txt"; }

run_cli list red.png green.png blue.png yellow.png white.png clip.mp4
expect_status 0 "showing the list"
row 1 | grep -qF "转场效果：  177 -  无" || fail "the first row does not show the cut: $(row 1)"
row 1 | grep -qF "图片分辨率：800*600 (4:3)" || fail "the size is not shown: $(row 1)"
row 6 | grep -qF "视频分辨率：320*240 (4:3)" || fail "the clip row is not a clip's: $(row 6)"
row 6 | grep -qF "视频帧率： 25.000" || fail "the clip row has no frame rate: $(row 6)"
grep -q "^total	" "$work/out.txt" || fail "no total"

# Row 5 dropped above row 2, the first row's display set to 3 s, row 3's
# transition and times; saved and read back.
run_cli list red.png green.png blue.png yellow.png white.png clip.mp4 --move 5:2 --display 1:3 \
  --transition 3:42 --transition-time 3:1.6 --display 3:4.4 --thumbnails thumbs --save shop.pad
expect_status 0 "editing the list"
run_cli list shop.pad
expect_status 0 "reading the saved list"
[ "$(row 2 | cut -f2)" = white.png ] || fail "row 5 did not land on row 2: $(row 2)"
[ "$(row 3 | cut -f2)" = green.png ] || fail "the rows after did not shift: $(row 3)"
row 1 | grep -qF "显示时长： 3.0      秒" || fail "the first row's display is not 3.0 s: $(row 1)"
row 3 | grep -qF "转场效果：  042 -" || fail "row 3 has not transition 42: $(row 3)"
row 3 | grep -qF "转场时长： 1.6      秒" || fail "row 3's transition time: $(row 3)"
row 3 | grep -qF "显示时长： 4.4      秒" || fail "row 3's display time: $(row 3)"
for n in 001 002 003 004 005 006; do
  [ "$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 "thumbs/$n.png")" = "192,192" ] ||
    fail "thumbnail $n is not a 192-pixel square"
done
set -- $(pixel thumbs/002.png 96 96)
[ "$1" -gt 230 ] && [ "$2" -gt 230 ] || fail "row 2's thumbnail is not the white picture: $*"

# Rows that do not exist and clips' own times are refused, naming the row.
run_cli list shop.pad --move 2:9
expect_status 1 "a row beyond the list"
expect_error_mentions "no row 9" "the row given"
run_cli list shop.pad --transition 6:4
expect_status 1 "a clip has no transition"
expect_error_mentions "Row 6 is a clip" "why"
run_cli list shop.pad --display 1
expect_status 2 "a value without its row"
