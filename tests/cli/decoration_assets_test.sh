#!/usr/bin/env bash
# The shipped decorations and sample photos: video edges with a see-through
# middle and a visible rim, background, header and trailer pictures that
# decode at their sizes, sample photos that keep the names, sizes and
# formats the other tests use, and a script that makes the same set again.
source "$(dirname "$0")/lib.sh"

data="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}"
pictures="$data/pictures"

painter="$(painter_in_build decoration-painter)"

# The size a name's shape stands for.
size_of_shape() {
  case "$1" in
    *-16x9.*) echo "1280 720" ;;
    *-1x1.*) echo "800 800" ;;
    *-9x16.*) echo "720 1280" ;;
    *) echo "no shape" ;;
  esac
}

# shipped FOLDER PATTERN: the names of the matching files, one a line.
shipped() { (cd "$1" && ls -- $2 2>/dev/null) || true; }
expect_at_least() { # LIST AT-LEAST WHAT
  local n
  n=$(printf '%s\n' "$1" | grep -c . || true)
  [ "$n" -ge "$2" ] || fail "only $n $3"
}

# ---- Edges: alpha, the shape their name says, clear middle, opaque rim ------
for gallery in rim rim1; do
  files="$(shipped "$pictures/$gallery" '*.png')"
  expect_at_least "$files" "$([ $gallery = rim ] && echo 8 || echo 6)" "edges in $gallery/"
  while read -r name; do
    file="$pictures/$gallery/$name"
    read -r codec fmt w h < <(picture_facts "$file")
    [ "$codec" = png ] || fail "$gallery/$name does not decode as a PNG ($codec)"
    case "$fmt" in rgba | rgba64be) ;; *) fail "$gallery/$name has no alpha channel ($fmt)" ;; esac
    [ "$w $h" = "$(size_of_shape "$name")" ] || fail "$gallery/$name is ${w}x${h}"
    # The middle, then a corner, the left edge and the bottom edge.
    read -r middle corner left bottom < <(alpha_at "$file" $((w / 2)) $((h / 2)) 4 4 4 $((h / 2)) $((w / 2)) $((h - 5)))
    [ "$middle" = 0 ] || fail "$gallery/$name hides the middle of the video (alpha $middle)"
    for a in "$corner" "$left" "$bottom"; do
      [ "$a" -ge 180 ] || fail "$gallery/$name is almost see-through at its rim (alphas $corner $left $bottom)"
    done
  done <<<"$files"
done
for name in gold wood polaroid; do
  for shape in 16x9 1x1 9x16; do
    [ -f "$pictures/rim/$name-$shape.png" ] || fail "no $shape form of the $name edge"
  done
done

# ---- Backgrounds, headers and trailers decode at their sizes -------------------
backgrounds="$(shipped "$pictures" '*.jpg')"
expect_at_least "$backgrounds" 5 "background pictures"
while read -r name; do
  read -r codec _ w h < <(picture_facts "$pictures/$name")
  [ "$codec $w $h" = "mjpeg 1280 720" ] || fail "background $name is $codec ${w}x${h}"
done <<<"$backgrounds"
expect_at_least "$(shipped "$pictures/header" 'header-*.jpg')" 3 "header pictures"
expect_at_least "$(shipped "$pictures/header" 'trailer-*.jpg')" 2 "trailer pictures"
while read -r name; do
  read -r codec _ w h < <(picture_facts "$pictures/header/$name")
  [ "$codec $w $h" = "mjpeg $(size_of_shape "$name")" ] || fail "header/$name is $codec ${w}x${h}"
done <<<"$(shipped "$pictures/header" '*.jpg')"

# ---- Sample photos keep the names, sizes and formats the tests rely on --------
while read -r name facts; do
  [ "$(picture_facts "$data/samples/$name" | awk '{ print $1, $3, $4 }')" = "$facts" ] ||
    fail "samples/$name is $(picture_facts "$data/samples/$name"), not $facts"
done <<'TABLE'
product-01.jpg mjpeg 800 800
product-02.jpg mjpeg 1024 768
product-03.jpg mjpeg 750 1000
product-04.png png 600 600
product-05.jpg mjpeg 1280 720
product-06.bmp bmp 240 240
product-07.gif gif 400 400
TABLE

# ---- Small enough to ship -------------------------------------------------------
bytes=$(cat "$pictures"/*.jpg "$pictures"/rim/*.png "$pictures"/rim1/*.png "$pictures"/header/*.jpg \
          "$data"/samples/product-0* | wc -c)
[ "$bytes" -lt 3000000 ] || fail "the decorations and sample photos take $bytes bytes"

# ---- The script makes the same edge galleries; the painter refuses clearly -----
bash "$pictures/make-decorations.sh" "$painter" "$work/remade" rims shop-rims || fail "make-decorations.sh failed"
for gallery in rim rim1; do
  [ "$(shipped "$work/remade/$gallery" '*.png')" = "$(shipped "$pictures/$gallery" '*.png')" ] ||
    fail "make-decorations.sh makes another $gallery/ set"
done
status=0
"$painter" rim --variant velvet -o "$work/x.png" 2>"$work/err.txt" || status=$?
expect_status 2 "an unknown edge"
expect_error_mentions '"velvet"' "an unknown edge"
[ ! -e "$work/x.png" ] || fail "the painter wrote a picture for an unknown edge"
