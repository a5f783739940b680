#!/usr/bin/env bash
# Remakes the shop stickers of the sticker gallery: every *.png of this
# folder, painted by tools/sticker-painter from the table below. The
# committed files were made with it.
#
#   data/pictures/adorn/make-stickers.sh [PATH-TO-sticker-painter] [OUT-FOLDER]
#
# Without a painter argument the one in build/ of this repository is used
# (cmake --build build --target sticker-painter); without a folder the
# stickers are written here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../../tools/painter_env.sh"
painter_env make-stickers sticker-painter "${1:-}"
out="${2:-$here}"

mkdir -p "$out"
rm -f "$out"/*.png

# paint NAME KIND [OPTION VALUE]...
paint() {
  local name="$1" kind="$2"
  shift 2
  "$painter" "$kind" -o "$out/$name.png" "$@"
}

# ---- Round stamps with a word ------------------------------------------------
paint badge-new-cn        badge   --size 160 --colour '#2a9d8f' --text 新品
paint badge-hot-cn        badge   --size 160 --colour '#e63946' --text 热卖
paint badge-genuine       badge   --size 160 --colour '#1d4ed8' --text 正品
paint badge-recommended   badge   --size 160 --colour '#f77f00' --text 推荐

# ---- Sale bursts ---------------------------------------------------------------
paint burst-sale          burst   --size 192 --colour '#e63946' --text SALE
paint burst-half-off      burst   --size 192 --colour '#ffb703' --text-colour '#7a1e00' --text -50% --variant 22
paint burst-hot           burst   --size 176 --colour '#d62828' --text HOT --variant 14
paint burst-bestseller    burst   --size 192 --colour '#ff006e' --text 爆款
paint burst-special-price burst   --size 192 --colour '#f3722c' --text 特价 --variant 24
paint burst-limited       burst   --size 176 --colour '#7209b7' --text 限时 --variant 16

# ---- Price tags (the blank one is for a price typed as a text layer) ----------
paint tag-99              tag     --size 192 --colour '#e63946' --text ¥99
paint tag-199             tag     --size 192 --colour '#264653' --text ¥199
paint tag-blank           tag     --size 192 --colour '#f4a261'

# ---- Rosettes --------------------------------------------------------------------
paint rosette-genuine     rosette --size 176 --colour '#c9a227' --text 正品
paint rosette-recommended rosette --size 176 --colour '#c1121f' --text 推荐

# ---- Banners, pills and corner ribbons -----------------------------------------
paint banner-limited-offer banner --size 160 --colour '#e63946' --text 限时特价
paint banner-free-shipping banner --size 160 --colour '#118ab2' --text 包邮
paint banner-new-arrival   banner --size 160 --colour '#2a9d8f' --text 新品上市
paint banner-sale          banner --size 160 --colour '#d62828' --text SALE
paint pill-new            pill    --size 192 --colour '#06d6a0' --text NEW
paint pill-hot            pill    --size 192 --colour '#ef233c' --text HOT
paint pill-free-shipping  pill    --size 192 --colour '#118ab2' --text 包邮
paint pill-genuine        pill    --size 192 --colour '#1d4ed8' --text 正品保证
paint corner-new          corner  --size 192 --colour '#e63946' --text NEW
paint corner-hot          corner  --size 192 --colour '#f77f00' --text 热卖

# ---- Arrows ----------------------------------------------------------------------
paint arrow-right         arrow   --size 160 --colour '#e63946' --variant right
paint arrow-left          arrow   --size 160 --colour '#e63946' --variant left
paint arrow-up            arrow   --size 160 --colour '#2a9d8f' --variant up
paint arrow-down          arrow   --size 160 --colour '#2a9d8f' --variant down
paint arrow-curved        arrow   --size 160 --colour '#f77f00' --variant curved
paint arrow-chevrons      arrow   --size 160 --colour '#118ab2' --variant chevrons

# ---- Frames ----------------------------------------------------------------------
paint frame-round         frame   --size 224 --colour '#e9c46a' --variant round
paint frame-round-dashed  frame   --size 224 --colour '#ffffff' --variant round-dashed
paint frame-square        frame   --size 224 --colour '#e63946' --variant square
paint frame-square-double frame   --size 224 --colour '#264653' --variant square-double

# ---- Hearts, stars and checks ----------------------------------------------------
paint heart-red           heart   --size 144 --colour '#e63946'
paint heart-pink          heart   --size 144 --colour '#ff8fab'
paint star-gold           star    --size 144 --colour '#ffc300'
paint star-red            star    --size 144 --colour '#e63946'
paint check-circle        check   --size 144 --colour '#2a9d8f' --variant circle
paint check-mark          check   --size 144 --colour '#2a9d8f'
