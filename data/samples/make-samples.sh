#!/usr/bin/env bash
# Remakes the sample product pictures of the demo project (several sizes and
# formats) with FFmpeg's generators. The committed files were made with it.
set -euo pipefail
cd "$(dirname "$0")"
gen() { ffmpeg -loglevel error -y -f lavfi -i "$1" -frames:v 1 "${@:3}" "$2"; }
gen "gradients=s=800x800:c0=0xf4a261:c1=0xe76f51:x0=0:y0=0:x1=800:y1=800:seed=1,drawbox=x=250:y=200:w=300:h=400:color=white@0.9:t=fill,drawbox=x=300:y=260:w=200:h=40:color=0x264653:t=fill" product-01.jpg -q:v 3
gen "gradients=s=1024x768:c0=0x2a9d8f:c1=0x264653:seed=2,drawbox=x=362:y=184:w=300:h=400:color=0xe9c46a:t=fill" product-02.jpg -q:v 3
gen "gradients=s=750x1000:c0=0xffffff:c1=0xa8dadc:seed=3,drawbox=x=175:y=300:w=400:h=400:color=0xe63946:t=fill" product-03.jpg -q:v 3
gen "gradients=s=600x600:c0=0xcdb4db:c1=0xffafcc:seed=7,drawbox=x=150:y=150:w=300:h=300:color=0x6d597a:t=fill" product-04.png
gen "testsrc2=s=1280x720,format=rgb24" product-05.jpg -q:v 3
gen "gradients=s=240x240:c0=0x8ecae6:c1=0x219ebc:seed=5,drawbox=x=60:y=60:w=120:h=120:color=0xffb703:t=fill,format=bgr24" product-06.bmp
gen "gradients=s=400x400:c0=0xfefae0:c1=0xdda15e:seed=9,drawbox=x=100:y=120:w=200:h=160:color=0x606c38:t=fill" product-07.gif
# A minute of gentle music for the sample video.
ffmpeg -loglevel error -y -f lavfi \
  -i "aevalsrc=0.12*sin(2*PI*t*(220*pow(2\,floor(mod(t*2\,8))/6)))*(0.6+0.4*sin(2*PI*t*2))+0.08*sin(2*PI*t*110):s=44100:d=60" \
  -ac 2 -c:a libmp3lame -b:a 64k music-01.mp3
