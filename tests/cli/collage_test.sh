#!/usr/bin/env bash
# The collage backdrop of show mode 2 from the command line: a square as wide
# as the output's diagonal, grey, repeatable with --seed, and inputs that
# cannot be shown named without stopping the others.
source "$(dirname "$0")/lib.sh"

make_picture red.png 320x240 red
make_picture blue.jpg 200x300 blue
make_clip clip.mp4 1
printf 'not a picture' > broken.png

run_cli --seed 4 collage red.png blue.jpg clip.mp4 -o one.png
expect_status 0 "two pictures and a clip"
[ "$(picture_facts one.png)" = "png rgba 1468 1468" ] || fail "one.png is $(picture_facts one.png)"
grep -qF $'one.png\t1468x1468\t13 pictures' "$work/out.txt" || fail "the 13 places are not reported"
# Grey: red and blue planes carry the same picture.
[ "$(ffmpeg -v error -i one.png -vf format=rgb24,extractplanes=r -f md5 -)" = \
  "$(ffmpeg -v error -i one.png -vf format=rgb24,extractplanes=b -f md5 -)" ] || fail "the collage is not grey"

run_cli --seed 4 collage red.png blue.jpg clip.mp4 -o two.png --size 640x360
expect_status 0 "another size"
[ "$(picture_facts two.png)" = "png rgba 734 734" ] || fail "two.png is $(picture_facts two.png)"
run_cli --seed 4 collage red.png blue.jpg clip.mp4 -o again.png
cmp -s one.png again.png || fail "one seed gave two collages"

run_cli collage red.png -o one.png
expect_status 1 "an existing output without -y"
run_cli collage red.png -o one.png -y
expect_status 0 "replaced with -y"

run_cli collage red.png broken.png gone.jpg -o left.png
expect_status 0 "unusable inputs are left out"
expect_error_mentions "broken.png" "the unreadable picture"
expect_error_mentions "gone.jpg" "the missing picture"
[ -f left.png ] || fail "no collage written"

run_cli collage red.png gone.jpg -o strict.png --strict
expect_status 3 "--strict with an input left out"
[ ! -e strict.png ] || fail "--strict wrote a collage"

run_cli collage gone.jpg broken.png -o none.png
expect_status 1 "nothing usable"
[ ! -e none.png ] || fail "a collage was written from nothing"

run_cli collage red.png -o out.jpg
expect_status 2 "a PNG output is required"
run_cli collage -o out.png
expect_status 2 "no inputs"
