#!/usr/bin/env bash
# Scene templates from the command line: the list, a run with one (by
# --template or by the settings' current template), and names that are none.
source "$(dirname "$0")/lib.sh"

# A data folder of our own: the shipped data and a templates tree made here.
data="$work/data"
mkdir -p "$data/Gjmb/Opt" "$data/Gjmb/jttp" "$data/Gjmb/wt"
for entry in "$VEXA_SOURCE_DATA_DIR"/*; do
  [ "$(basename "$entry")" = Gjmb ] || ln -s "$entry" "$data/"
done
export VEXA_DATA_DIR="$data"

make_picture "$data/Gjmb/jttp/bg.png" 1920x1080 blue
make_picture "$data/Gjmb/wt/edge.png" 1920x108 red
# Designed for 1920x1080: the window is the middle quarter, the edge a strip along the top.
printf '[File]\r\nCaption=蓝色背景\r\nBgMode=1\r\nBgFile2=bg.png\r\nEdgeFile=edge.png\r\n[Opt]\r\nX1=480\r\nY1=270\r\nW1=960\r\nH1=540\r\nEdgeX=0\r\nEdgeY=0\r\nEdgeW=1920\r\nEdgeH=108\r\n' \
  >"$data/Gjmb/Opt/Blue.vxt"
printf '[File]\nBgMode=1\nEdgeFile=edge.png\n[Opt]\nScreenW=0\n' >"$data/Gjmb/Opt/Broken.vxt"
make_picture pic.png 320x180 orange

# The colour of one pixel of a PNG as rrggbb.
pixel() { # FILE X Y
  ffmpeg -v error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tx1 | tr -d ' \n'
}
# Within 8 per channel: the generated pictures pass through YUV.
expect_pixel() { # FILE X Y rrggbb what
  local got i a b
  got=$(pixel "$1" "$2" "$3")
  for i in 0 2 4; do
    a=$((16#${got:$i:2})) b=$((16#${4:$i:2}))
    [ $((a > b ? a - b : b - a)) -le 8 ] || fail "pixel ($2, $3) of $1 is $got, expected $4 ($5)"
  done
}
orange=ffa500 blue=0000ff red=ff0000

run_cli templates
expect_status 0 "the list"
grep -qP '^Blue\.vxt\t蓝色背景\t1920x1080\t1\t0$' "$work/out.txt" || { cat "$work/out.txt"; fail "Blue.vxt not listed"; }
grep -qP '^Broken\.vxt\tBroken\t1920x1080\t0\t0$' "$work/out.txt" || { cat "$work/out.txt"; fail "Broken.vxt not listed"; }

# 320x180 is a sixth of the design: window (80, 45, 160, 90), edge (0, 0, 320, 18).
run_cli --seed 1 render --template Blue.vxt --size 320x180 --frame-at 0.5 -o blue.png pic.png
expect_status 0 "a frame with a template"
expect_pixel blue.png 160 90 "$orange" "the picture in the window"
expect_pixel blue.png 20 150 "$blue" "the background outside the window"
expect_pixel blue.png 160 8 "$red" "the edge"

# "" runs without a scene, as a run without a template.
run_cli --seed 1 render --template "" --size 320x180 --frame-at 0.5 -o none.png pic.png
expect_status 0 "a frame without a template"
expect_pixel none.png 20 150 "$orange" "the picture fills the frame"

# The settings' current template is used when the command line names none.
mkdir -p "$XDG_CONFIG_HOME/vexa"
printf '[options]\nCurTemplate=Blue.vxt\n' >"$XDG_CONFIG_HOME/vexa/Settings.vxs"
run_cli --seed 1 render --size 320x180 --frame-at 0.5 -o current.png pic.png
expect_status 0 "a frame with the current template"
expect_pixel current.png 20 150 "$blue" "the current template's background"

# A document's template comes before the current one; --template before both.
printf '[options]\nCurTemplate=F.vxt\n' >"$XDG_CONFIG_HOME/vexa/Settings.vxs"
mkdir doc
printf '[Ver]\r\nv=203\r\n[0]\r\n3=Pictrues1\r\n5=%s\r\n[Options]\r\n6=蓝色背景|_|Blue.vxt\r\n' "$work/pic.png" >doc/image.lif
(cd doc && printf '%s\n' 'Kelbrumo@Xandvire' | 7zz a -t7z -mx=1 -p -bso0 -bsp0 -- "$work/shop.pad" image.lif >/dev/null)
run_cli --seed 1 render shop.pad --size 320x180 --frame-at 0.5 -o document.png
expect_status 0 "a frame of a document with a template"
expect_pixel document.png 20 150 "$blue" "the document's template"
run_cli --seed 1 render shop.pad --template "" --size 320x180 --frame-at 0.5 -o document-none.png
expect_status 0 "a frame of a document without its template"
expect_pixel document-none.png 20 150 "$orange" "--template \"\" over the document's"

# A design size of 0 cannot be scaled from: a warning naming it, and no scene.
run_cli --seed 1 render --template Broken.vxt --size 320x180 --frame-at 0.5 -o broken.png pic.png
expect_status 0 "a template with a design width of 0"
expect_error_mentions "Broken.vxt" "the warning names the template"
expect_error_mentions "ScreenW" "the warning names the field"
expect_pixel broken.png 20 150 "$orange" "no scene"

for name in nothing.vxt ../Opt/Blue.vxt; do
  run_cli render --template "$name" --frame-at 0.5 -o x.png pic.png
  expect_status 2 "--template $name"
  expect_error_mentions "$name" "the refusal names the template given"
  expect_error_mentions "Blue.vxt, Broken.vxt" "the refusal lists the templates"
  [ ! -e x.png ] || fail "a frame was written for --template $name"
done
