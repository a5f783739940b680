#!/usr/bin/env bash
# Remakes the shipped scene templates: the template files (Opt/), their still
# backgrounds (jttp/), background videos (dtsp/), edge pictures (wt/) and
# foregrounds (qjdh/). Backgrounds come from FFmpeg's generators; edges and
# foregrounds from tools/template-painter, which draws window outlines with
# the renderer's own shape code. The committed files were made with it.
#
#   data/Gjmb/make-templates.sh [PATH-TO-template-painter]
#
# Without an argument the painter is taken from build/ of this repository
# (cmake --build build --target template-painter).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/painter_env.sh"
painter_env make-templates template-painter "${1:-}"

cd "$here"
rm -rf Opt jttp dtsp wt qjdh
mkdir -p Opt jttp dtsp wt qjdh

# ---- Still backgrounds (jttp/), each at its template's designed size -------
still() { # NAME FILTERGRAPH
  ffmpeg -loglevel error -y -f lavfi -i "$2" -frames:v 1 -q:v 6 "jttp/$1"
}
# Planks: a narrow strip of grain noise stretched sideways, with seams.
seam() { echo "drawbox=y=$1:w=iw:h=3:color=0x4a2d14@0.7:t=fill"; }
still wood.jpg "color=c=0xa0703f:s=24x720,format=yuv444p,noise=c0s=30:c0f=u,scale=1280x720:flags=bicubic,setsar=1,gblur=sigma=1.5:sigmaV=0.6,$(seam 178),$(seam 358),$(seam 538),vignette=PI/5"
still kraft.jpg "color=c=0xd9b98c:s=1280x720,format=yuv444p,noise=c0s=14:c0f=u,gblur=sigma=0.8,vignette=PI/6"
still studio.jpg "gradients=s=800x800:seed=1:type=radial:c0=0xffffff:c1=0xd8dde3:x0=400:y0=330:x1=400:y1=900"
still poster.jpg "gradients=s=720x1280:seed=1:c0=0xffd6a5:c1=0xff8fab:x0=0:y0=0:x1=720:y1=1280"
still velvet.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0x2f6b4f:c1=0x0b2418:x0=640:y0=360:x1=1280:y1=720,format=yuv420p,noise=alls=5:allf=u,gblur=sigma=0.8"
still pastel.jpg "gradients=s=800x800:seed=1:type=radial:c0=0xf2fff8:c1=0xa8e6cf:x0=400:y0=400:x1=800:y1=800"
still navy.jpg "gradients=s=1280x720:seed=1:c0=0x27476e:c1=0x0b1a2e:x0=0:y0=0:x1=1280:y1=720"
still honey.jpg "gradients=s=720x1280:seed=1:c0=0xffe29a:c1=0xf4a261:x0=0:y0=0:x1=0:y1=1280"
still sky.jpg "gradients=s=800x800:seed=1:c0=0xeaf6ff:c1=0x90c8f0:x0=0:y0=0:x1=800:y1=800"
still stage.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0x6a6a80:c1=0x0d0d14:x0=640:y0=200:x1=1280:y1=720"
still sport.jpg "gradients=s=1280x720:seed=1:n=3:c0=0xffb347:c1=0xff5e3a:c2=0xaf002d:x0=0:y0=720:x1=1280:y1=0"
still festive.jpg "gradients=s=1280x720:seed=1:type=radial:c0=0xe63946:c1=0x7a0c0c:x0=640:y0=360:x1=1280:y1=720"
# Panoramas: wide soft landscapes the photo show scrolls through.
still panorama-1.jpg "gradients=s=2880x720:seed=3:n=4:c0=0xfde2e4:c1=0xcddafd:c2=0xe2ece9:c3=0xfff1e6:x0=0:y0=0:x1=2880:y1=720,format=yuv444p,gblur=sigma=4"
still panorama-2.jpg "gradients=s=2880x720:seed=4:n=4:c0=0xd8e2dc:c1=0xffe5d9:c2=0xffcad4:c3=0xf4acb7:x0=0:y0=720:x1=2880:y1=0,format=yuv444p,gblur=sigma=4"

# ---- Background videos (dtsp/): short, small loops of slowly turning light --
# The renderer stretches them over the frame and cross-fades from one to the
# next, so a low resolution and rate are enough.
flow() { # NAME COLOURS
  ffmpeg -loglevel error -y -f lavfi -i "gradients=s=640x360:r=12:d=3:n=3:$2:speed=0.04" \
    -pix_fmt yuv420p -c:v libx264 -preset veryslow -crf 26 -movflags +faststart "dtsp/$1"
}
flow flow-1.mp4 "c0=0x3a0ca3:c1=0x4895ef:c2=0xf72585:seed=11"
flow flow-2.mp4 "c0=0x4361ee:c1=0x4cc9f0:c2=0x7209b7:seed=12"

# ---- Foregrounds (qjdh/) ----------------------------------------------------
"$painter" badge -o qjdh/hot-badge.png --diameter 150 --colour '#e63946' --text 热卖

# ---- Templates ----------------------------------------------------------------
# scene KEY=VALUE...: paints the template's edge picture and writes its file.
#   file caption size=WxH mode=1|2 window=X,Y,W,H [rotate] [shape] bg=NAME
#   [videos="A B"] edge=box|full frame=COLOUR:WIDTH [rim] [shadow]
#   [label1..label3=X,Y,W,H,TEXTCOLOUR,BAND,TEXT] [fg=NAME fgbox=X,Y,W,H]
# edge=box fits the edge picture around the window (EdgeMode 1); edge=full
# lays it over the whole frame (EdgeMode 0), for labels outside the window.
sid=0
scene() {
  local -A t=([rotate]=0 [shape]=0 [rim]='#00000000:0' [shadow]='24:0.5' [mode]=1)
  local kv
  for kv in "$@"; do t[${kv%%=*}]="${kv#*=}"; done
  local sw=${t[size]%x*} sh=${t[size]#*x}
  local x y w h
  IFS=, read -r x y w h <<<"${t[window]}"
  local ex=0 ey=0 ew=$sw eh=$sh edgeMode=0
  if [ "${t[edge]}" = box ]; then
    # Room for the frame and its shadow, kept inside the frame.
    local pad=48
    ex=$((x - pad < 0 ? 0 : x - pad)); ey=$((y - pad < 0 ? 0 : y - pad))
    ew=$((x + w + pad > sw ? sw - ex : x + w + pad - ex)); eh=$((y + h + pad > sh ? sh - ey : y + h + pad - ey))
    edgeMode=1
  fi
  local labels=() n
  for n in 1 2 3; do
    [ -n "${t[label$n]:-}" ] && labels+=(--label "${t[label$n]}")
  done
  "$painter" edge -o "wt/${t[file]}.png" --size "${ew}x${eh}" --origin "$ex,$ey" --window "${t[window]}" \
    --rotate "${t[rotate]}" --shape "${t[shape]}" --frame "${t[frame]}" --rim "${t[rim]}" --shadow "${t[shadow]}" \
    "${labels[@]}"

  sid=$((sid + 1))
  {
    echo "; ${t[caption]}: made by make-templates.sh, remake rather than edit"
    echo "[File]"
    echo "ShowMode=0"
    echo "Style=0"
    echo "SID=$sid"
    echo "BgMode=${t[mode]}"
    if [ "${t[mode]}" = 2 ]; then
      local videos=(${t[videos]}) i=3 v
      echo "BgFile1=${videos[0]}"
      for v in "${videos[@]:1}"; do echo "BgFile$i=$v"; i=$((i + 1)); done
      # Portrait outputs take a centred upright part of the wide video.
      echo "BgX=219"; echo "BgY=0"; echo "BgW=202"; echo "BgH=360"
    else
      echo "BgFile2=${t[bg]}"
    fi
    echo "EdgeFile=${t[file]}.png"
    if [ -n "${t[fg]:-}" ]; then echo "FgFile=${t[fg]}"; fi
    echo "[Opt]"
    echo "ScreenW=$sw"
    echo "ScreenH=$sh"
    echo "isVResolution=$((sh > sw ? 1 : 0))"
    echo "EdgeMode=$edgeMode"
    echo "EdgeX=$ex"; echo "EdgeY=$ey"; echo "EdgeW=$ew"; echo "EdgeH=$eh"
    if [ -n "${t[fg]:-}" ]; then
      local fx fy fw fh
      IFS=, read -r fx fy fw fh <<<"${t[fgbox]}"
      echo "fX=$fx"; echo "fY=$fy"; echo "fW=$fw"; echo "fH=$fh"
    fi
    echo "X1=$x"; echo "Y1=$y"; echo "W1=$w"; echo "H1=$h"
    echo "R=${t[rotate]}"
    echo "Shape=${t[shape]}"
    echo "[Others]"
    echo "IconPos=$sid"
    echo "Caption=${t[caption]}"
  } >"Opt/${t[file]}.vxt"
}

# No scene: the pictures fill the frame. Its name is the default template.
cat >Opt/F.vxt <<'EOF'
; 无场景: made by make-templates.sh, remake rather than edit
[File]
ShowMode=0
Style=0
SID=0
BgMode=0
[Opt]
ScreenW=1280
ScreenH=720
[Others]
IconPos=0
Caption=无场景
EOF

# show KEY=VALUE...: a template without a scene in show mode 1 or 2.
#   file caption show=1|2 style=0|1 sid [backgrounds="A B"] (BgFile2, BgFile3 ...)
show() {
  local -A t=([style]=0 [backgrounds]="")
  local kv
  for kv in "$@"; do t[${kv%%=*}]="${kv#*=}"; done
  {
    echo "; ${t[caption]}: made by make-templates.sh, remake rather than edit"
    echo "[File]"
    echo "ShowMode=${t[show]}"
    echo "Style=${t[style]}"
    echo "SID=${t[sid]}"
    echo "BgMode=0"
    local i=2 b
    for b in ${t[backgrounds]}; do echo "BgFile$i=$b"; i=$((i + 1)); done
    echo "[Opt]"
    echo "ScreenW=1280"
    echo "ScreenH=720"
    echo "[Others]"
    echo "IconPos=${t[sid]}"
    echo "Caption=${t[caption]}"
  } >"Opt/${t[file]}.vxt"
}

# Show mode 1: the pictures fill the frame, with the effect videos of
# Effects.ini around every transition and the alpha video of Alpha.ini over it.
show file=light-show caption="光影特效" show=1 sid=30
# Show mode 2, style 1: every picture an animated photo over wide pictures
# that scroll past behind it.
show file=photo-panorama caption="全景照片秀" show=2 style=1 sid=32 backgrounds="panorama-1.jpg panorama-2.jpg"
# Show mode 2: every picture a photo on a grey collage of the project's own
# pictures, the scene turning slowly.
show file=photo-scatter caption="照片散落" show=2 sid=31

scene file=wood-desk caption="原木桌面（横屏）" size=1280x720 window=200,100,880,495 bg=wood.jpg \
  edge=box frame='#fffaf0:16' rim='#6b4423:2' shadow=28:0.55
scene file=studio-square caption="白色影棚（方形）" size=800x800 window=110,100,580,580 bg=studio.jpg \
  edge=full frame='#ffffff:12' rim='#c9ced6:1' shadow=26:0.35 \
  label1='200,712,400,52,#3d4450,#e6ffffff,精选好物 · 品质保证'
scene file=poster-vertical caption="竖屏海报（新品上市）" size=720x1280 window=60,220,600,800 bg=poster.jpg \
  edge=full frame='#ffffff:14' shadow=30:0.4 \
  label1='180,70,360,110,#ffffff,#e63946,新品上市' label2='130,1110,460,72,#e63946,#ffffff,点击链接 立即抢购'
scene file=polaroid-tilted caption="斜放拍立得" size=1280x720 window=430,110,480,360 rotate=6 bg=kraft.jpg \
  edge=full frame='#ffffff:22' rim='#e8e2d6:1' shadow=30:0.5 label1='930,600,300,70,#5a3e1b,none,手作好物'
scene file=oval-mirror caption="椭圆镜框（复古）" size=1280x720 window=290,70,700,580 shape=1 bg=velvet.jpg \
  edge=box frame='#e9c46a:16' rim='#7a5c12:3' shadow=26:0.6
scene file=round-focus caption="圆形聚焦（方形）" size=800x800 window=120,80,560,560 shape=2 bg=pastel.jpg \
  edge=full frame='#ffffff:14' rim='#2a9d8f:3' shadow=24:0.35 label1='250,700,300,56,#ffffff,#2a9d8f,人气推荐'
scene file=pentagon-badge caption="五边形徽章" size=1280x720 window=390,60,500,560 shape=4 bg=navy.jpg \
  edge=box frame='#e9c46a:14' rim='#7a5c12:3' shadow=24:0.55
scene file=hexagon-vertical caption="六边形蜂巢（竖屏）" size=720x1280 window=60,340,600,540 shape=5 bg=honey.jpg \
  edge=full frame='#ffffff:14' rim='#e76f51:3' shadow=26:0.35 \
  label1='180,150,360,100,#ffffff,#e76f51,天然好物' label2='100,960,520,64,#7a4a00,none,健康生活 从这里开始'
scene file=diamond-window caption="菱形橱窗（方形）" size=800x800 window=100,100,600,600 shape=6 bg=sky.jpg \
  edge=full frame='#ffffff:14' rim='#1d3557:3' shadow=24:0.35 label1='40,40,220,56,#ffffff,#1d3557,橱窗新品'
scene file=trapezoid-stage caption="梯形舞台" size=1280x720 window=240,80,800,480 shape=7 bg=stage.jpg \
  edge=box frame='#f1faee:12' rim='#a8dadc:2' shadow=24:0.7
scene file=slant-sale caption="斜切动感（限时特惠）" size=1280x720 window=160,150,960,460 shape=8 bg=sport.jpg \
  edge=full frame='#ffffff:14' shadow=26:0.45 label1='40,40,260,76,#af002d,#ffd60a,限时特惠'
scene file=flowing-light caption="流光动态背景" size=1280x720 mode=2 window=240,90,800,450 videos='flow-1.mp4 flow-2.mp4' \
  edge=box frame='#ffffff:12' rim='#80ffffff:4' shadow=30:0.5
scene file=hot-sale caption="热卖角标（促销）" size=1280x720 window=200,80,880,495 bg=festive.jpg \
  edge=full frame='#ffe8a3:14' rim='#8a1c1c:2' shadow=28:0.5 label1='390,615,500,64,#d62828,#ffe8a3,限时抢购 · 今日特价' \
  fg=hot-badge.png fgbox=222,102,150,150
