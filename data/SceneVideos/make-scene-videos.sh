#!/usr/bin/env bash
# Remakes the moving scene material: the effect videos laid over the frames
# around transitions (effects/), the videos laid over every frame (alpha/)
# and the background video loops (backgrounds/). Only FFmpeg's generators
# and filters are used, with fixed seeds and one thread, so a run gives the
# same pictures again. "Effects.ini" and "Alpha.ini" of the data folder name
# these files.
#
#   data/SceneVideos/make-scene-videos.sh [OUT-FOLDER] [PART...]
#
# PART: effects, alpha, backgrounds (all of them when none is named).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here}"
shift $(($# < 1 ? $# : 1))
[ $# -gt 0 ] || set -- effects alpha backgrounds

# video OUT SECONDS FILTERGRAPH [x264 quality]: H.264 in MP4, 25 fps, from
# a filter graph that starts with its own source.
video() {
  ffmpeg -nostdin -loglevel error -y -filter_threads 1 -f lavfi -i "$3" -t "$2" \
    -c:v libx264 -threads 1 -preset slow -crf "${4:-26}" -pix_fmt yuv420p \
    -fflags +bitexact -flags:v +bitexact -map_metadata -1 -movflags +faststart "$1"
}

# Soft drifting discs: X and Y of disc i follow slow sines with their own
# phases; each adds its brightness where it lies. Args: count, radius.
discs() {
  local n=$1 r=$2 e=""
  for i in $(seq 1 "$n"); do
    e="$e+lt(hypot(X-W*(0.5+0.42*sin(N*0.0${i}7+$i*1.9)),Y-H*(0.5+0.4*cos(N*0.0${i}3+$i*2.7))),$r*(1+mod($i,3)*0.4))*(60+mod($i*47,120))"
  done
  echo "0$e"
}

effects() {
  local d="$out/effects"
  mkdir -p "$d"
  # Warm light spilling in from the corners and fading away (screen).
  video "$d/light-leak.mp4" 2.4 "gradients=s=320x180:r=25:c0=0xffb060:c1=0xff5a28:c2=0x000000:c3=0x000000:nb_colors=4:type=radial:x0=0:y0=0:x1=300:y1=180:speed=0.02:seed=7,format=rgb24,gblur=sigma=18,fade=in:st=0:d=0.6,fade=out:st=1.7:d=0.7"
  # Twinkling points: the brightest grains of a noise field, widened and
  # warmed (added).
  video "$d/sparkles.mp4" 2 "color=c=0xc8c8c8:s=160x90:r=25,format=gray,noise=c0s=100:c0f=t+u:all_seed=5,lutyuv=y='if(gt(val\,236)\,255\,0)',scale=480x270:flags=bilinear,tmix=frames=3,gblur=sigma=1.3,lutyuv=y='min(255\,val*5)',format=rgb24,colorchannelmixer=rr=1:gg=0.88:bb=0.55,fade=in:st=0:d=0.3,fade=out:st=1.5:d=0.5" 22
  # Out-of-focus lights drifting (screen).
  video "$d/bokeh.mp4" 3 "color=c=black:s=320x180:r=25,format=gray,geq=lum='min(255\,$(discs 9 14))',gblur=sigma=3,format=rgb24,colorchannelmixer=rr=1:gg=0.8:bb=0.9,fade=in:st=0:d=0.5,fade=out:st=2.3:d=0.7"
  # Old film: specks that change every frame and one wandering scratch
  # (screen).
  video "$d/film-dust.mp4" 2 "color=c=0xc8c8c8:s=160x90:r=25,format=gray,noise=c0s=100:c0f=t+u:all_seed=9,lutyuv=y='if(gt(val\,236)\,200\,0)',scale=480x270:flags=bilinear,gblur=sigma=0.8,geq=lum='max(lum(X\,Y)\,if(lt(abs(X-W*(0.5+0.35*sin(N*0.9)))\,1.2)\,110\,0))',format=gray,lutyuv=y='min(255\,val*2)',fade=in:st=0:d=0.2,fade=out:st=1.6:d=0.4" 24
  # Coloured paper squares falling: a sparse field of cells (the same hash
  # picks a cell in every channel, another hash its colour), scrolled down
  # and enlarged without smoothing (lightened in).
  local mask="lt(mod(X*37+Y*91+X*Y*13\,101)\,7)"
  video "$d/confetti.mp4" 2.4 "color=c=black:s=48x27:r=25,format=rgb24,geq=r='if($mask\,120+mod(X*53+Y*17\,136)\,0)':g='if($mask\,60+mod(X*29+Y*71\,196)\,0)':b='if($mask\,40+mod(X*83+Y*11\,216)\,0)',scroll=vertical=-0.012,scale=480x270:flags=neighbor,fade=in:st=0:d=0.3,fade=out:st=1.8:d=0.6" 22
  # A white disc opening from the middle: a matte that reveals the incoming
  # picture over the outgoing one (mode 11).
  video "$d/iris-reveal.mp4" 1.2 "color=c=black:s=320x180:r=25,format=gray,geq=lum='255*clip((N*6.6-hypot(X-W/2\,Y-H/2))/6\,0\,1)'" 20
}

alpha() {
  local d="$out/alpha"
  mkdir -p "$d"
  # A soft dark frame with alpha, one still frame (the loop shows it
  # throughout): drawn with its own alpha over the output at its own size
  # (1280x720), a PNG frame in MOV.
  ffmpeg -nostdin -loglevel error -y -filter_threads 1 -f lavfi \
    -i "color=c=black:s=1280x720:r=25,format=rgba,geq=r=0:g=0:b=0:a='clip(255*(hypot((X-W/2)/(W/2)\,(Y-H/2)/(H/2))-0.7)*1.5\,0\,170)'" \
    -frames:v 1 -c:v png -pix_fmt rgba -fflags +bitexact -flags:v +bitexact -map_metadata -1 "$d/vignette.mov"
  # Pink petals falling and swaying, on black: screened in, stretched. The
  # fall repeats every 100 frames, so the loop has no seam.
  local e="0"
  for i in $(seq 1 9); do
    local x="W*mod($i*0.137+0.05\,1)+18*sin(N*2*PI/50+$i)"
    local y="mod(H*mod($i*0.291\,1)+N*(H+40)/100\,H+40)-20"
    e="$e+lt(hypot((X-($x))/1.6\,Y-($y))\,11)"
  done
  video "$d/petals.mp4" 4 "color=c=black:s=640x360:r=25,format=gray,geq=lum='255*min(1\,$e)',gblur=sigma=1.5,format=rgb24,colorchannelmixer=rr=1:gg=0.72:bb=0.8"
  # A diagonal shine sweeping across once per loop, then a pause (screened).
  video "$d/shine-sweep.mp4" 3 "color=c=black:s=640x360:r=25,format=gray,geq=lum='if(lt(N\,45)\,150*exp(-pow((X+Y*0.6)-(N*(W+H*0.6+160)/45-80)\,2)/(2*28*28))\,0)'" 24
}

backgrounds() {
  local d="$out/backgrounds"
  mkdir -p "$d"
  # Slowly drifting pastel colours.
  video "$d/gradient-drift.mp4" 8 "gradients=s=640x360:r=25:c0=0xf4d6e4:c1=0xcfe3f6:c2=0xf7ecd2:c3=0xd9f0e4:nb_colors=4:type=linear:speed=0.004:seed=3" 24
  # Soft particles rising over a deep blue gradient.
  local e="0"
  for i in $(seq 1 14); do
    e="$e+lt(hypot(X-W*mod($i*0.173\,1)-12*sin(N*0.02+$i)\,Y-(H+20-mod(H*mod($i*0.379\,1)+N*(0.6+mod($i\,4)*0.25)\,H+40)))\,3+mod($i\,3)*2)*(90+mod($i*31\,110))"
  done
  ffmpeg -nostdin -loglevel error -y -filter_threads 1 \
    -f lavfi -i "gradients=s=640x360:r=25:c0=0x0b1d3a:c1=0x23124a:nb_colors=2:type=linear:speed=0.002:seed=4" \
    -f lavfi -i "color=c=black:s=640x360:r=25,format=gray,geq=lum='min(255\,$e)',gblur=sigma=2.5,format=gbrp" \
    -filter_complex "[0:v]format=gbrp[a];[a][1:v]blend=all_mode=screen,format=yuv420p" -t 8 \
    -c:v libx264 -threads 1 -preset slow -crf 24 -pix_fmt yuv420p -fflags +bitexact -flags:v +bitexact \
    -map_metadata -1 -movflags +faststart "$d/soft-particles.mp4"
}

for part in "$@"; do
  case "$part" in
    effects|alpha|backgrounds) "$part" ;;
    *) echo "make-scene-videos: no part called \"$part\" (effects, alpha, backgrounds)" >&2; exit 2 ;;
  esac
done
