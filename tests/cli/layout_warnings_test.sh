#!/usr/bin/env bash
# A document whose lyrics, watermark and timed texts were laid out for other
# output sizes is made all the same: nobody is asked, each question is told
# as a warning. Lyrics whose file has gone do not hold the video up.
source "$(dirname "$0")/lib.sh"

password='Kelbrumo@Xandvire'
pack() { # ARCHIVE FILE... : from the folder doc, the password on standard input
  local archive="$1"; shift
  (cd doc && printf '%s\n%s\n' "$password" "$password" | 7zz a -t7z -mx=0 -p -bso0 -bsp0 -- "$archive" "$@" >/dev/null)
}

make_picture photo.png
make_song song.wav 2
printf '[00:00.50]la la\n' > song.lrc
mkdir doc
shown_text='|%|1&Sale|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@0@1'
watermark='|%|1&Shop|&|1&1&Tahoma&20&0&255&255&0&0&50&0&0&0&0&0&50'
{
  printf '[Ver]\r\nv=203\r\n[0]\r\n3=Pictrues1\r\n5=%s\r\n7=2000000\r\n57=%s\r\n' "$work/photo.png" "$shown_text"
  printf '[Logo]\r\n11=%s\r\n[Options]\r\n2=123*45\r\n3=99*77\r\n' "$watermark"
} > doc/image.lif
music() { # LYRICS-FILE
  printf '[Ver]\r\nv=203\r\n[0]\r\n1=song.wav\r\n3=Musics1\r\n5=%s\r\n15=%s\r\n54=640\r\n' "$work/song.wav" "$1" > doc/music.lif
}

music "$work/song.lrc"
pack "$work/laid-out.pad" image.lif music.lif
run_cli --seed 1 render laid-out.pad -o out.mp4
expect_status 0 "a render from a document laid out for other sizes"
[ -s out.mp4 ] || fail "no video was made"
expect_error_mentions "warning: 您已修改了输出视频分辨率，之前设置好的歌词参数需要调整" "the lyrics question is told"
expect_error_mentions "此前视频水印参数设置是在123*45分辨率下进行的" "the watermark question names the recorded size"
expect_error_mentions "此前所有图片动态文字相关参数设置是在99*77分辨率下进行的" "the timed-text question names the recorded size"
[ "$(grep -c '要继续吗？\|您是否还要继续？' err.txt)" -eq 3 ] || { cat err.txt >&2; fail "each question is told once"; }

# The lyrics file is gone: it is named, the other settings stay, the video is made.
music "$work/gone.lrc"
pack "$work/gone.pad" image.lif music.lif
run_cli --seed 1 render gone.pad -o gone.mp4
expect_status 0 "a render whose lyrics file has gone"
[ -s gone.mp4 ] || fail "no video was made without the lyrics file"
expect_error_mentions "gone.lrc" "the missing lyrics file is named"
if grep -qF "歌词参数" err.txt; then fail "lyrics that are gone were still asked about"; fi
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 gone.mp4 | sort | tr '\n' ' ')
[ "$streams" = "audio video " ] || fail "streams of the video: '$streams'"
