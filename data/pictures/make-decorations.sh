#!/usr/bin/env bash
# Remakes the project decorations: the background pictures of this folder
# (FFmpeg's generators), the video edges of rim/ and rim1/ and the header and
# trailer pictures of header/ (tools/decoration-painter). The committed files
# were made with it.
#
#   data/pictures/make-decorations.sh [PATH-TO-decoration-painter] [OUT-FOLDER] [PART...]
#
# PART: backgrounds, rims, shop-rims, headers (all of them when none is
# named). Without a painter argument the one in build/ of this repository is
# used (cmake --build build --target decoration-painter); without a folder
# the pictures are written here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/painter_env.sh"
painter_env make-decorations decoration-painter "${1:-}"
out="${2:-$here}"
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] || set -- backgrounds rims shop-rims headers

# paint KIND VARIANT WxH OUT: a PNG, or a JPG by way of a PNG.
paint() {
  case "$4" in
    *.png) "$painter" "$1" --variant "$2" --size "$3" -o "$4" ;;
    *.jpg) "$painter" "$1" --variant "$2" --size "$3" -o "$XDG_RUNTIME_DIR/card.png"
           ffmpeg -nostdin -loglevel error -y -i "$XDG_RUNTIME_DIR/card.png" -q:v 3 "$4" ;;
  esac
}

backgrounds() {
  mkdir -p "$out"
  rm -f "$out"/*.jpg
  still() { # NAME FILTERGRAPH
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "$2" -frames:v 1 -q:v 5 "$out/$1"
  }
  still studio.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0xffffff:c1=0xcfd5dc:x0=640:y0=300:x1=1280:y1=900"
  # Planks: a narrow strip of grain noise stretched sideways, with seams.
  seam() { echo "drawbox=y=$1:w=iw:h=2:color=0x8a6a45@0.6:t=fill"; }
  still light-wood.jpg "color=c=0xdcb98a:s=24x720,format=yuv444p,noise=c0s=22:c0f=u,scale=1280x720:flags=bicubic,setsar=1,gblur=sigma=1.5:sigmaV=0.6,$(seam 143),$(seam 287),$(seam 431),$(seam 575),vignette=PI/6"
  # Veins where a slowly bending diagonal wave crosses zero, fainter veins
  # at a shorter wave, over warm white stone with soft clouds.
  local phase="(X*0.6+Y*0.8)/150+2.2*sin(X/300+0.5)*cos(Y/210)+0.8*sin(X/90+Y/70)+0.22*sin(X/21+Y/17)"
  local vein="(pow(1-abs(sin($phase)),22)+0.35*pow(1-abs(sin(2.3*($phase)+1)),30))"
  local cloud="9*sin(X/310+Y/190)*cos(Y/260)"
  still marble.jpg "color=c=black:s=1280x720,format=rgb24,geq=r='236+$cloud-75*$vein':g='234+$cloud-76*$vein':b='231+$cloud-72*$vein',noise=alls=5:allf=u,gblur=sigma=0.8"
  # Pink in the top-left corner to pale blue in the bottom-right.
  local t="(X/W+Y/H)/2"
  still pastel.jpg "color=c=black:s=1280x720,format=rgb24,geq=r='255-41*$t':g='214+14*$t':b='224+31*$t'"
  still velvet.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0x6b1d45:c1=0x1c0514:x0=640:y0=330:x1=1280:y1=720,format=yuv420p,noise=alls=6:allf=u,gblur=sigma=0.8"
  still festive.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0xe5383b:c1=0x7a0a10:x0=640:y0=360:x1=1280:y1=720,drawbox=y=34:w=iw:h=4:color=0xffcf56:t=fill,drawbox=y=682:w=iw:h=4:color=0xffcf56:t=fill,drawbox=y=44:w=iw:h=1:color=0xffcf56@0.7:t=fill,drawbox=y=675:w=iw:h=1:color=0xffcf56@0.7:t=fill"
}

# The video edge gallery: every edge at 16:9, the most used also square and upright.
rims() {
  mkdir -p "$out/rim"
  rm -f "$out/rim"/*.png
  local variant
  for variant in white double soft-shadow wood gold film polaroid dotted; do
    paint rim "$variant" 1280x720 "$out/rim/$variant-16x9.png"
  done
  for variant in white wood gold polaroid; do
    paint rim "$variant" 800x800 "$out/rim/$variant-1x1.png"
    paint rim "$variant" 720x1280 "$out/rim/$variant-9x16.png"
  done
}

# The shop edge gallery, at 16:9 and square.
shop-rims() {
  mkdir -p "$out/rim1"
  rm -f "$out/rim1"/*.png
  local variant
  for variant in price-band free-shipping new-arrival hot-sale limited-offer red-promo; do
    paint shop-rim "$variant" 1280x720 "$out/rim1/$variant-16x9.png"
    paint shop-rim "$variant" 800x800 "$out/rim1/$variant-1x1.png"
  done
}

# Header and trailer pictures, stretched over the video's frame when shown.
headers() {
  mkdir -p "$out/header"
  rm -f "$out/header"/*.jpg
  local variant
  for variant in banner ribbon card; do
    paint header "$variant" 1280x720 "$out/header/header-$variant-16x9.jpg"
  done
  paint header card 800x800 "$out/header/header-card-1x1.jpg"
  for variant in thanks follow; do
    paint trailer "$variant" 1280x720 "$out/header/trailer-$variant-16x9.jpg"
  done
}

for part in "$@"; do
  case "$part" in
    backgrounds | rims | shop-rims | headers) "$part" ;;
    *) echo "make-decorations: no part \"$part\" (backgrounds, rims, shop-rims, headers)" >&2; exit 2 ;;
  esac
done
