#!/usr/bin/env bash
# Every shipped scene template makes a frame in which a flat-colour picture
# lands inside the template's window and the stage shows outside it.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"
make_picture red.png 640x480 red
make_clip clip.mp4 2

# The value of KEY in a template file (0 when it has none).
key() { sed -n "s/^$2=//p" "$1" | tr -d '\r' | head -1 | grep . || echo 0; }
# The colour of pixel (x, y) of a picture as "r g b".
pixel() {
  ffmpeg -v error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
is_red() { awk -v c="$1" 'BEGIN { split(c, v, " "); exit !(v[1] > 200 && v[2] < 60 && v[3] < 60) }'; }

checked=0 edged=0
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
  # A clip plays in the same frame: where the edge is solid above the window,
  # the clip's frame shows it as the picture's does.
  edge="$data/Gjmb/wt/$(sed -n 's/^EdgeFile=//p' "$file" | tr -d '\r')"
  top=$(awk -v cy="$cy" -v h="$h1" 'BEGIN { t = int(cy - h / 2 - 4); print (t > 0 ? t : 0) }')
  probes=() ys=()
  for ((y = 0; y < top; y += 4)); do probes+=("$cx" "$y"); ys+=("$y"); done
  solid=""
  if [ -f "$edge" ] && [ ${#ys[@]} -gt 0 ]; then
    i=0
    for a in $(alpha_at "$edge" "${probes[@]}"); do
      [ "$a" -lt 250 ] || solid=${ys[$i]}
      i=$((i + 1))
    done
  fi
  if [ -n "$solid" ]; then
    run_cli render --template "$name" --size "${w}x${h}" --frame-at 0.5 -o "clip-$name.png" clip.mp4
    expect_status 0 "a clip's frame on $name"
    [ "$(pixel "clip-$name.png" "$cx" "$solid")" = "$(pixel "frame-$name.png" "$cx" "$solid")" ] ||
      fail "$name: at ($cx, $solid) the edge shows beside the picture but not beside a clip"
    edged=$((edged + 1))
  fi
  checked=$((checked + 1))
done
[ "$checked" -ge 10 ] || fail "only $checked scene templates were checked"
[ "$edged" -ge 3 ] || fail "only $edged scene templates had an edge to check over a clip"
