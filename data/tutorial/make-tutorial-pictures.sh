#!/usr/bin/env bash
# Remakes the pages of the picture tutorial: real pictures of the window on a
# virtual screen (xvfb-run), once with an empty project and once with the
# sample project, each page painted by tools/tutorial-painter with an arrow
# to the control it is about. The captions the tutorial shows under each
# page are in captions.txt, one line a page. The committed pages were made
# with it.
#
#   data/tutorial/make-tutorial-pictures.sh [BUILD-FOLDER]
#
# Without a folder build/ of this repository is used (build the targets vexa
# and tutorial-painter first).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
build="$(realpath -m "${1:-${VEXA_BUILD_DIR:-$top/build}}")"
vexa="$build/src/app/vexa"
painter="$build/tools/tutorial-painter/tutorial-painter"
for program in "$vexa" "$painter"; do
  [ -x "$program" ] || { echo "make-tutorial-pictures: no $program; build it first" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "make-tutorial-pictures: needs xvfb-run (Debian: xvfb)" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The program shows its tutorial at start: a first making needs a page to be there.
[ -f "$here/page-1.png" ] || ffmpeg -nostdin -loglevel error -f lavfi -i color=white:s=16x16 -frames:v 1 "$here/page-1.png"

# shot NAME [FILE]...: the window with these files added, as NAME.png with
# NAME.map saying where its controls lie. A user of its own each time, who
# has seen the tutorial already.
shot() {
  # The output folder shown lies in the home folder, so name it as a user's.
  local name=$1 home="$scratch/$1/home/店主"
  shift
  mkdir -p "$home/config/vexa" && mkdir -m 700 "$home/run"
  # ... and has read the hint after adding pictures.
  printf '[Options]\nNoShowHelp=1\n[Hint]\nEditImage=1\n' >"$home/config/vexa/Settings.vxs"
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" HOME="$home" \
    VEXA_SCREENSHOT="$scratch/$name.png" VEXA_SCREENSHOT_MAP="$scratch/$name.map" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$vexa" "$@" >/dev/null
  [ -s "$scratch/$name.png" ] || { echo "make-tutorial-pictures: no picture of the window ($name)" >&2; exit 1; }
}
shot empty
shot project "$top"/data/samples/product-0{1,2,3,5}.jpg "$top"/data/samples/music-01.mp3

# page N SHOT CONTROL TITLE
mkdir -m 700 "$scratch/painter-run"
page() {
  XDG_RUNTIME_DIR="$scratch/painter-run" "$painter" page --shot "$scratch/$2.png" --map "$scratch/$2.map" \
    --point-at "$3" --number "$1" --title "$4" -o "$here/page-$1.png"
}
rm -f "$here"/page-*.png
page 1 empty   btnAddImageFile  "添加商品图片"
page 2 project PanelShowImage   "编辑和排列图片"
page 3 project vsttree1         "背景音乐"
page 4 project btnTemplate      "套用模版"
page 5 project btnLimitTime     "调整时长"
page 6 project btnStartConvert  "生成视频"
ls -l "$here"/page-*.png
