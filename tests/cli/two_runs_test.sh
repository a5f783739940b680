#!/usr/bin/env bash
# Two runs at once share the user's cache of edited pictures without seeing
# each other's: two documents whose edited pictures have the same item
# numbers, made at the same time, each show only their own pictures. The
# cache command shows and clears what they baked.
source "$(dirname "$0")/lib.sh"

make_picture stamp.png 32x32 green
for colour in red blue; do
  mkdir "$colour"
  for n in 1 2 3 4 5 6 7 8; do make_picture "$colour/p$n.png" 320x240 "$colour"; done
  # A cross-fade between pictures of one colour keeps that colour throughout.
  run_cli plan --save "$colour.pad" "$colour"/p*.png --sticker stamp.png@0,0 --transition 119 --length 16
  expect_status 0 "the $colour document"
done

centres() { # VIDEO: the centre's "R G B" at four frames a second
  ffmpeg -v error -i "$1" -vf "fps=4,crop=2:2:iw/2:ih/2,scale=1:1,format=rgb24" -f rawvideo - | od -An -tu1 -v | xargs -n3
}

# Saving baked the pictures: both runs bake them again, at the same time.
run_cli cache --clear
expect_status 0 "clearing the cache"
"$VEXA_CLI" render red.pad --profile 0 -o red.mp4 >red.out 2>&1 & red=$!
"$VEXA_CLI" render blue.pad --profile 0 -o blue.mp4 >blue.out 2>&1 & blue=$!
wait "$red" || { cat red.out >&2; fail "the red run failed"; }
wait "$blue" || { cat blue.out >&2; fail "the blue run failed"; }
for run in "red|255 0 0" "blue|0 0 255"; do
  colour=${run%%|*}
  mapfile -t samples < <(centres "$colour.mp4")
  [ "${#samples[@]}" -ge 60 ] || fail "$colour.mp4 gave only ${#samples[@]} samples"
  for i in "${!samples[@]}"; do
    colour_near "${samples[$i]}" "${run#*|}" || fail "$colour.mp4 shows ${samples[$i]} at sample $i"
  done
done

# Each picture was baked once, under a name of its own content: 8 + 8.
run_cli cache
expect_status 0 "showing the cache"
grep -qP "^baked pictures\t.*/Baked/\t16 files\t" "$work/out.txt" || fail "cache: $(cat "$work/out.txt")"
[ "$(stat -c %a "$XDG_CACHE_HOME/vexa/Baked")" = 700 ] || fail "the baked pictures' folder is not private"

# Clearing removes them, and the pictures that older versions baked by item.
mkdir -p "$XDG_CACHE_HOME/vexa/Temp"
touch "$XDG_CACHE_HOME/vexa/Temp/Pictrues3.jpg" "$XDG_CACHE_HOME/vexa/Temp/Last.pad"
run_cli cache --clear
expect_status 0 "clearing the cache again"
grep -qP "^baked pictures\t.*\t0 files\t" "$work/out.txt" || fail "after --clear: $(cat "$work/out.txt")"
[ ! -e "$XDG_CACHE_HOME/vexa/Temp/Pictrues3.jpg" ] || fail "an old baked picture stayed"
[ -e "$XDG_CACHE_HOME/vexa/Temp/Last.pad" ] || fail "clearing the cache removed the last document"
run_cli cache --bogus
expect_status 2 "an unknown option"
echo "ok"
