#!/usr/bin/env bash
# Every shipped scene template makes a frame in which a flat-colour picture
# lands inside the template's window and the stage shows outside it.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"
make_picture red.png 640x480 red

# The value of KEY in a template file (0 when it has none).
key() { sed -n "s/^$2=//p" "$1" | tr -d '\r' | head -1 | grep . || echo 0; }
# The colour of pixel (x, y) of a picture as "r g b".
pixel() {
  ffmpeg -v error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
is_red() { awk -v c="$1" 'BEGIN { split(c, v, " "); exit !(v[1] > 200 && v[2] < 60 && v[3] < 60) }'; }

checked=0
for file in "$data"/Gjmb/Opt/*.vxt; do
  name=$(basename "$file")
  [ "$(key "$file" BgMode)" != 0 ] || continue
  w=$(key "$file" ScreenW) h=$(key "$file" ScreenH)
  x1=$(key "$file" X1) y1=$(key "$file" Y1) w1=$(key "$file" W1) h1=$(key "$file" H1) turn=$(key "$file" R)
  run_cli render --template "$name" --size "${w}x${h}" --frame-at 0.5 -o "frame-$name.png" red.png
  expect_status 0 "a frame on $name"
  # The window's middle, turned with the window about its corner.
  read -r cx cy < <(awk -v x="$x1" -v y="$y1" -v w="$w1" -v h="$h1" -v r="$turn" 'BEGIN {
    a = r * atan2(0, -1) / 180; dx = w / 2; dy = h / 2
    printf "%d %d\n", x + dx * cos(a) - dy * sin(a), y + dx * sin(a) + dy * cos(a) }')
  inside=$(pixel "frame-$name.png" "$cx" "$cy")
  outside=$(pixel "frame-$name.png" 2 2)
  is_red "$inside" || fail "$name: the window's middle ($cx, $cy) is $inside, not the picture"
  ! is_red "$outside" || fail "$name: the picture shows outside the window at (2, 2)"
  checked=$((checked + 1))
done
[ "$checked" -ge 10 ] || fail "only $checked scene templates were checked"
