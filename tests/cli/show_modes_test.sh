#!/usr/bin/env bash
# The shipped templates of show modes 1 and 2 render with pictures of one
# flat colour: show mode 2 lays each as a photo on the grey collage, turning;
# show mode 1 mixes the scene videos over the pictures around transitions.
source "$(dirname "$0")/lib.sh"

make_picture green.png 320x240 '0x00c000'
make_picture green2.png 320x240 '0x00c000'
common=(render --seed 3 --size 320x180 --no-limit green.png green2.png)
is_grey() { local c=($1); [ $(( ${c[0]} - ${c[1]} )) -le 30 ] && [ $(( ${c[1]} - ${c[0]} )) -le 30 ]; }

run_cli "${common[@]}" --template photo-scatter.vxt -o scatter.mp4
expect_status 0 "show mode 2"
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 scatter.mp4)
awk "BEGIN{exit !($length > 3.9 && $length < 4.2)}" || fail "show mode 2 made $length s, not 4 s"
# Early in the second picture's display phase its photo lies in the middle.
run_cli "${common[@]}" --template photo-scatter.vxt --frames-at 3.0,3.04 -o shots
expect_status 0 "frames of show mode 2"
expect_colour shots/frame-at-3.png 160 90 "0 192 0" "the photo in the middle"
is_grey "$(pixel shots/frame-at-3.png 3 3)" || fail "the corner is not the grey collage: $(pixel shots/frame-at-3.png 3 3)"
! cmp -s shots/frame-at-3.png shots/frame-at-3.04.png || fail "the scene does not turn"

# Style 1: the photos come and go over the template's wide pictures, which scroll.
run_cli "${common[@]}" --template photo-panorama.vxt --frames-at 0.2,0.6 -o panorama
expect_status 0 "frames of show mode 2, style 1"
for c in $(pixel panorama/frame-at-0.2.png 3 3); do
  [ "$c" -gt 150 ] || fail "the panorama does not show behind the photos: $(pixel panorama/frame-at-0.2.png 3 3)"
done
! cmp -s panorama/frame-at-0.2.png panorama/frame-at-0.6.png || fail "the panorama does not scroll"

run_cli "${common[@]}" --template light-show.vxt -o light.mp4
expect_status 0 "show mode 1"
run_cli "${common[@]}" --template F.vxt -o plain.mp4
expect_status 0 "no template"
# Around the transition the effect videos change the flat picture.
run_cli "${common[@]}" --template light-show.vxt --frame-at 1.95 -o effect.png
expect_status 0 "a frame of show mode 1"
run_cli "${common[@]}" --template F.vxt --frame-at 1.95 -o plain.png
! cmp -s effect.png plain.png || fail "show mode 1 looks like no template"
echo ok
