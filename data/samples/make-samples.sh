#!/usr/bin/env bash
# Remakes the sample product photos of the demo project, painted by
# tools/decoration-painter in several sizes and formats (JPG, PNG, BMP, GIF;
# the tests rely on each name, size and format). The committed files were
# made with it.
#
#   data/samples/make-samples.sh [PATH-TO-decoration-painter] [OUT-FOLDER]
#
# Without a painter argument the one in build/ of this repository is used
# (cmake --build build --target decoration-painter); without a folder the
# photos are written here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/painter_env.sh"
painter_env make-samples decoration-painter "${1:-}"
out="${2:-$here}"
mkdir -p "$out"

# photo PRODUCT WxH NAME [FFMPEG-OUTPUT-OPTION]...: painted as a PNG, then
# written in the format NAME's extension says.
photo() {
  local png="$XDG_RUNTIME_DIR/photo.png"
  "$painter" product --variant "$1" --size "$2" -o "$png"
  ffmpeg -nostdin -loglevel error -y -i "$png" "${@:4}" "$out/$3"
}
photo mug        800x800   product-01.jpg -q:v 3
photo shoe       1024x768  product-02.jpg -q:v 3
photo cosmetics  750x1000  product-03.jpg -q:v 3
photo handbag    600x600   product-04.png -pix_fmt rgba
photo watch      1280x720  product-05.jpg -q:v 3
photo headphones 240x240   product-06.bmp -pix_fmt bgr24
# One palette made for the photo keeps the GIF's gradients smooth.
photo plant      400x400   product-07.gif -filter_complex "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=bayer:bayer_scale=3"

# A minute of gentle music for the sample video; kept when it is there, as
# encoders differ from one FFmpeg to the next.
[ -f "$out/music-01.mp3" ] || ffmpeg -nostdin -loglevel error -y -f lavfi \
  -i "aevalsrc=0.12*sin(2*PI*t*(220*pow(2\,floor(mod(t*2\,8))/6)))*(0.6+0.4*sin(2*PI*t*2))+0.08*sin(2*PI*t*110):s=44100:d=60" \
  -ac 2 -c:a libmp3lame -b:a 64k "$out/music-01.mp3"
