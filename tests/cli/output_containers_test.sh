#!/usr/bin/env bash
# The extension of -o chooses the container when it names another one FFmpeg
# writes; a container that cannot hold the profile's codecs is refused before
# anything is written.
source "$(dirname "$0")/lib.sh"

make_picture pic.png 320x240
make_song song.mp3 1
streams() { ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$1" | sort | tr '\n' ' '; }
container() { ffprobe -v error -show_entries format=format_name -of default=nw=1:nk=1 "$1"; }
render() { run_cli render pic.png song.mp3 --length 1 --size 320x240 "$@"; }

# profile | name | container (as ffprobe names it) | streams
while IFS='|' read -r profile name wanted codecs; do
  render --profile "$profile" -o "$name"
  expect_status 0 "profile $profile into $name"
  [ "$(container "$name")" = "$wanted" ] || fail "$name of profile $profile is $(container "$name"), not $wanted"
  [ "$(streams "$name")" = "$codecs" ] || fail "$name of profile $profile holds $(streams "$name")"
done <<'CASES'
0|h264.mkv|matroska,webm|aac h264 
0|h264.mov|mov,mp4,m4a,3gp,3g2,mj2|aac h264 
0|h264.MP4|mov,mp4,m4a,3gp,3g2,mj2|aac h264 
5|mpeg4.mkv|matroska,webm|mp3 mpeg4 
5|mpeg4.mp4|mov,mp4,m4a,3gp,3g2,mj2|mp3 mpeg4 
CASES
render --profile 5 -o mpeg4
expect_status 0 "a name without an extension"
[ "$(container mpeg4.avi)" = "avi" ] || fail "a name without an extension did not get the profile's: $(ls)"

if ffmpeg -hide_banner -encoders 2>/dev/null | grep -q libvpx-vp9; then
  render --profile 0 --video-codec libvpx-vp9 --audio-codec libopus -o vp9.webm
  expect_status 0 "VP9 and Opus into WebM"
  [ "$(streams vp9.webm)" = "opus vp9 " ] || fail "the WebM holds $(streams vp9.webm)"
  head -c 100 vp9.webm | grep -qa webm || fail "the .webm file is not marked as WebM"
fi

# name | words of the refusal
while IFS='|' read -r name words; do
  render --profile 0 -o "$name"
  expect_status 1 "profile 0 into $name"
  expect_error_mentions "$name" "the refusal names the output"
  expect_error_mentions "$words" "the refusal of $name says why"
  [ ! -e "$name" ] || fail "$name was written"
done <<'CASES'
h264.webm|cannot hold H264
sound.wav|no video container has the extension ".wav"
still.png|no video container has the extension ".png"
CASES
render --profile 0 --audio-codec MP3 -o mp3.webm --video-codec libvpx-vp9
if ffmpeg -hide_banner -encoders 2>/dev/null | grep -q libvpx-vp9; then
  expect_status 1 "MP3 into WebM"
  expect_error_mentions "cannot hold MP3" "the audio codec is named"
fi
[ -z "$(find . -name '*.part*')" ] || fail "temporary files stayed: $(find . -name '*.part*')"
