#!/usr/bin/env bash
# The shipped scene templates (data/Gjmb): every template file names pictures
# and videos that exist in the folder its key implies, each of the size the
# file states, and every rectangle (window, turned window, edge, foreground)
# lies inside the frame the template was designed for. The set covers no
# scene, the three frame shapes, every window shape, a background video and
# a foreground. Checked with ffprobe alone, without the template reader.
source "$(dirname "$0")/lib.sh"

gjmb="${VEXA_SOURCE_DATA_DIR:?the test runner names the data folder}/Gjmb"
[ -d "$gjmb/Opt" ] || fail "no template folder $gjmb/Opt"

# ini FILE SECTION KEY DEFAULT: the profile-file rules (names without case,
# first match wins, value trimmed).
ini() {
  awk -v section="$2" -v key="$3" -v def="$4" '
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { s = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", s); here = (tolower(s) == tolower(section)); next }
    here && index($0, "=") {
      k = substr($0, 1, index($0, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(key)) { v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; found = 1; exit }
    }
    END { if (!found) print def }' "$1"
}

size_of() { ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$1"; }

# A shipped file: a plain name inside its folder, that exists.
asset() { # TEMPLATE FOLDER NAME
  case "$3" in */* | *..* | "") fail "$1 names \"$3\" in $2/, not a plain file name" ;; esac
  [ -f "$gjmb/$2/$3" ] || fail "$1 names $2/$3, which does not exist"
  used+=("$2/$3")
}

inside() { # WHAT X Y W H SCREENW SCREENH
  [ "$4" -gt 0 ] && [ "$5" -gt 0 ] || fail "$1: empty rectangle $2,$3,$4,$5"
  [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ $(($2 + $4)) -le "$6" ] && [ $(($3 + $5)) -le "$7" ] ||
    fail "$1: rectangle $2,$3,$4,$5 leaves the ${6}x$7 frame"
}

used=()
showModes=" "
shapes=" "
designs=" "
moving=0
foregrounds=0
for file in "$gjmb"/Opt/*.vxt; do
  name="$(basename "$file")"
  caption="$(ini "$file" Others Caption "")"
  [ -n "$caption" ] || fail "$name has no caption"
  row="$(grep -F "| \`$name\` |" "$gjmb/README.md")" || fail "$name is missing from the list in $gjmb/README.md"
  [[ "$row" == *"| $caption |"* ]] || fail "the list in README.md gives $name another caption than \"$caption\""
  show="$(ini "$file" File ShowMode 0)"
  case "$show" in 0 | 1 | 2) showModes+="$show " ;; *) fail "$name uses the unknown show mode $show" ;; esac
  sw="$(ini "$file" Opt ScreenW 1920)" sh="$(ini "$file" Opt ScreenH 1080)"
  [ "$sw" -gt 0 ] && [ "$sh" -gt 0 ] || fail "$name: designed frame ${sw}x$sh"
  mode="$(ini "$file" File BgMode 0)"
  if [ "$mode" = 0 ]; then
    [ "$name" = F.vxt ] && designs+="none "
    # A photo show scrolls through the still backgrounds it names.
    for key in BgFile2 BgFile3 BgFile4 BgFile5 BgFile6 BgFile7 BgFile8 BgFile9 BgFile10 BgFile11; do
      bg="$(ini "$file" File "$key" "")"
      [ -z "$bg" ] || asset "$name" jttp "$bg"
    done
    continue
  fi
  [ "$(ini "$file" Opt isVResolution 0)" = "$((sh > sw ? 1 : 0))" ] || fail "$name: isVResolution does not match ${sw}x$sh"
  designs+="$((sw * 9 == sh * 16 ? 169 : sw == sh ? 11 : sw * 16 == sh * 9 ? 916 : 0)) "

  case "$mode" in
  1)
    bg="$(ini "$file" File BgFile2 "")"
    asset "$name" jttp "$bg"
    [ "$(size_of "$gjmb/jttp/$bg")" = "${sw}x$sh" ] || fail "$name: jttp/$bg is not ${sw}x$sh"
    ;;
  2)
    moving=1
    for key in BgFile1 BgFile3 BgFile4 BgFile5 BgFile6 BgFile7 BgFile8 BgFile9 BgFile10 BgFile11; do
      video="$(ini "$file" File "$key" "")"
      [ -n "$video" ] || { [ "$key" = BgFile1 ] && fail "$name: background video mode without BgFile1"; continue; }
      asset "$name" dtsp "$video"
      frames="$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$gjmb/dtsp/$video")"
      [ "$frames" -ge 2 ] && [ "$frames" -le 60 ] || fail "$name: dtsp/$video has $frames frames (a short loop is expected)"
      IFS=x read -r vw vh <<<"$(size_of "$gjmb/dtsp/$video")"
      inside "$name background window" "$(ini "$file" File BgX 0)" "$(ini "$file" File BgY 0)" \
        "$(ini "$file" File BgW 0)" "$(ini "$file" File BgH 0)" "$vw" "$vh"
    done
    ;;
  *) fail "$name: scene mode $mode" ;;
  esac

  # Without its edge a scene falls back to no scene, so every scene has one.
  edge="$(ini "$file" File EdgeFile "")"
  asset "$name" wt "$edge"
  ex="$(ini "$file" Opt EdgeX 160)" ey="$(ini "$file" Opt EdgeY 90)"
  ew="$(ini "$file" Opt EdgeW 1600)" eh="$(ini "$file" Opt EdgeH 900)"
  edgeMode="$(ini "$file" Opt EdgeMode 1)"
  case "$edgeMode" in
  1) inside "$name edge" "$ex" "$ey" "$ew" "$eh" "$sw" "$sh" ;;
  0) [ "${ew}x$eh" = "${sw}x$sh" ] || fail "$name: a whole-frame edge of ${ew}x$eh in a ${sw}x$sh design" ;;
  *) fail "$name: edge mode $edgeMode" ;;
  esac
  [ "$(size_of "$gjmb/wt/$edge")" = "${ew}x$eh" ] || fail "$name: wt/$edge is not ${ew}x$eh"

  fg="$(ini "$file" File FgFile "")"
  if [ -n "$fg" ]; then
    foregrounds=1
    asset "$name" qjdh "$fg"
    fx="$(ini "$file" Opt fX 0)" fy="$(ini "$file" Opt fY 0)" fw="$(ini "$file" Opt fW 1280)" fh="$(ini "$file" Opt fH 720)"
    inside "$name foreground" "$fx" "$fy" "$fw" "$fh" "$sw" "$sh"
    [ "$(size_of "$gjmb/qjdh/$fg")" = "${fw}x$fh" ] || fail "$name: qjdh/$fg is not ${fw}x$fh"
  fi

  x="$(ini "$file" Opt X1 160)" y="$(ini "$file" Opt Y1 90)" w="$(ini "$file" Opt W1 960)" h="$(ini "$file" Opt H1 540)"
  rotate="$(ini "$file" Opt R 0)" shape="$(ini "$file" Opt Shape 0)"
  shapes+="$shape "
  inside "$name window" "$x" "$y" "$w" "$h" "$sw" "$sh"
  [[ "$row" == *"| ${sw}×$sh | $mode | $x,$y,$w,$h | $rotate | $shape "* ]] ||
    fail "the list in README.md does not give $name's design ${sw}×$sh, mode $mode, window $x,$y,$w,$h, turn $rotate, shape $shape"
  # The window turns clockwise about its top-left corner: its four corners
  # stay in the frame, and in the edge picture when that is placed.
  [ "$edgeMode" = 1 ] && bound="$ex $ey $((ex + ew)) $((ey + eh))" || bound="0 0 $sw $sh"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v r="$rotate" -v b="$bound" 'BEGIN {
        split(b, lim, " "); a = r * atan2(0, -1) / 180
        split("0 1 0 1", cx, " "); split("0 0 1 1", cy, " ")
        for (i = 1; i <= 4; i++) {
          dx = cx[i] * w; dy = cy[i] * h
          px = x + dx * cos(a) - dy * sin(a); py = y + dx * sin(a) + dy * cos(a)
          if (px < lim[1] || py < lim[2] || px > lim[3] || py > lim[4]) exit 1
        } }' || fail "$name: the window turned by $rotate degrees leaves $bound"
  # The edge lies over the picture: the window's middle must show through it.
  read -r mx my < <(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v r="$rotate" -v ex="$ex" -v ey="$ey" 'BEGIN {
        a = r * atan2(0, -1) / 180
        printf "%d %d\n", x + w / 2 * cos(a) - h / 2 * sin(a) - ex, y + w / 2 * sin(a) + h / 2 * cos(a) - ey }')
  alpha="$(ffmpeg -v error -i "$gjmb/wt/$edge" -vf "crop=1:1:$mx:$my,format=rgba" -f rawvideo - | od -An -tu1 | awk '{ print $4 }')"
  [ "$alpha" = 0 ] || fail "$name: wt/$edge is not transparent in the middle of the window ($mx,$my: alpha $alpha)"
done

# What the set must offer a shop.
for design in none 169 11 916; do
  [[ "$designs" == *" $design "* ]] || fail "no template of design $design (found:$designs)"
done
for shape in 1 2 4 5 6 7 8; do
  [[ "$shapes" == *" $shape "* ]] || fail "no template with window shape $shape (found:$shapes)"
done
[ "$moving" = 1 ] || fail "no template with a background video"
for show in 1 2; do
  [[ "$showModes" == *" $show "* ]] || fail "no template uses show mode $show"
done
[ "$foregrounds" = 1 ] || fail "no template with a foreground"
grep -qx 'R=[1-9][0-9]*' "$gjmb"/Opt/*.vxt || fail "no template with a turned window"

# Nothing shipped that no template uses.
for path in "$gjmb"/{jttp,dtsp,wt,qjdh}/*; do
  rel="${path#"$gjmb"/}"
  [[ " ${used[*]} " == *" $rel "* ]] || fail "$rel is shipped but no template names it"
done
echo "templates: ok"
