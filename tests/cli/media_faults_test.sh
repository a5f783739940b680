#!/usr/bin/env bash
# Damaged and crafted media: what decodes plays for its planned length, what
# does not is named and left out, and no run reports success without a
# picture in its video.
source "$(dirname "$0")/lib.sh"

duration() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
video_streams() { ffprobe -v error -select_streams v -show_entries stream=codec_type -of csv=p=0 "$1" | wc -l; }
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }'; }
cut_end() { head -c $(($(stat -c %s "$1") - $2)) "$1" >"$3"; }

make_picture pic.png

# A clip whose index sat in its cut end has no frame to give: named, no video.
make_clip whole.mp4 2
cut_end whole.mp4 1000 cut.mp4
run_cli render cut.mp4 -o out1.mp4
[ "$status" -ne 0 ] || fail "a clip without a decodable frame made a video"
expect_error_mentions "读取文件 $work/cut.mp4 出错" "the cut clip is named"
[ ! -e out1.mp4 ] || fail "a video was written without any picture"

# A clip indexed in front keeps what decodes and its planned length.
ffmpeg -v error -f lavfi -i "testsrc=s=320x240:r=25:d=4" -pix_fmt yuv420p -c:v libx264 \
  -movflags +faststart -y front.mp4
cut_end front.mp4 1000 front-cut.mp4
run_cli render front-cut.mp4 -o out2.mp4
expect_status 0 "a partly decodable clip"
[ "$(video_streams out2.mp4)" -eq 1 ] || fail "the video of a partly decodable clip has no picture"
near "$(duration out2.mp4)" 4.0 0.1 || fail "the cut clip lasted $(duration out2.mp4) s, planned 4 s"

# A picture without its end chunk is named, never shown as black.
cut_end pic.png 12 no-end.png
run_cli render no-end.png -o out3.mp4
[ "$status" -ne 0 ] || fail "a picture without its end made a video"
expect_error_mentions "读取文件 $work/no-end.png 出错" "the picture without its end is named"
[ ! -e out3.mp4 ] || fail "a black video was written"

# Music without a single sample is named.
ffmpeg -v error -f lavfi -i anullsrc=r=44100:cl=stereo -t 0 -y zero.wav
run_cli render pic.png zero.wav -o out4.mp4
expect_error_mentions "音乐文件 $work/zero.wav 中没有声音" "the soundless music is named"

# Only regular files with content are media.
run_cli render /proc/self/mem pic.png -o out5.mp4
expect_error_mentions "读取文件 /proc/self/mem 出错" "kernel memory is named"

# A 16-bit picture whose header claims 14000x14000 would take 2.3 GB while
# decoding: named and refused before a pixel is read. (The header is rewritten
# with its checksum, which gzip's trailer gives.)
ffmpeg -v error -f lavfi -i color=red:s=64x48 -frames:v 1 -pix_fmt rgb48be -y deep.png
{ printf 'IHDR\x00\x00\x36\xb0\x00\x00\x36\xb0'; dd if=deep.png bs=1 skip=24 count=5 status=none; } >ihdr.bin
crc=$(gzip -c ihdr.bin | tail -c8 | head -c4 | od -An -tx1 | awk '{ print $4 $3 $2 $1 }')
{ head -c 12 deep.png; cat ihdr.bin; printf "$(echo "$crc" | sed 's/../\\x&/g')"; tail -c +34 deep.png; } >huge.png
run_cli render huge.png pic.png -o out8.mp4
expect_error_mentions "图片文件 $work/huge.png 太大" "the oversized picture is named"

# Frames seconds apart: the video is as long as the plan says.
ffmpeg -v error -f lavfi -i color=red:s=64x48:r=1:d=1 -f lavfi -i color=lime:s=64x48:r=1:d=1 \
  -f lavfi -i color=blue:s=64x48:r=1:d=1 -filter_complex "[0:v][1:v][2:v]concat=n=3:v=1,setpts=N*2/TB[v]" \
  -map "[v]" -fps_mode passthrough -pix_fmt yuv420p -c:v libx264 -y sparse.mp4
run_cli plan sparse.mp4
expect_status 0 "planning a sparse clip"
planned=$(awk '$2 == "sparse.mp4" { print $6 }' "$work/out.txt")
[ -n "$planned" ] || { cat "$work/out.txt" >&2; fail "no planned length for the sparse clip"; }
run_cli render sparse.mp4 -o out6.mp4
expect_status 0 "a sparse clip"
near "$(duration out6.mp4)" "$planned" 0.1 || fail "the sparse clip lasted $(duration out6.mp4) s, planned $planned s"

# A stored profile at 0.001 fps would make an 8 s project last 200,000 s: it
# is refused with a reason and the delivered profile is used.
key=(0x5A 0x3C 0x96 0x71 0xE4 0x2B 0xD8 0x0F)
text='慢||mp4&mp4@320*240&H264&0.001&AAC&3+&&&'
hex="" i=0
for b in $(printf '%s' "$text" | od -An -tu1 -v); do
  hex+=$(printf '%02X' $((b ^ key[i % 8]))); i=$((i + 1))
done
mkdir -p "$XDG_CONFIG_HOME/vexa"
printf '[options]\nProfileVersion=110\nProfileIndex=1\n[Profile]\n1=%s\n' "$hex" >"$XDG_CONFIG_HOME/vexa/Settings.vxs"
run_cli render pic.png pic.png --length 4 -o out7.mp4
expect_status 0 "a render with a refused stored profile"
expect_error_mentions "0.001" "the refused rate is named"
near "$(duration out7.mp4)" 4.0 0.1 || fail "a 4 s project lasted $(duration out7.mp4) s"
