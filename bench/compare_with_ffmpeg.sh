#!/usr/bin/env bash
# Measures the main job side by side, on the same 8 pictures: a 60 s video at
# 1280x720, 25 fps, H.264 at crf 23, with pan/zoom and 1 s cross-fades.
#   1. vexa-cli render
#   2. the ffmpeg filter graph a user would script instead (scale, zoompan, xfade)
#   3. re-encoding vexa's own frames (made losslessly) with the same encoder settings:
#      the encoder's cost alone, the floor no maker of such videos can beat
# All three carry the same song as AAC. Then the peak memory of vexa for 10
# pictures of 6000x4000 at 1920x1080.
# The machine drifts over minutes, so vexa and the floor take turns for
# ROUNDS rounds (default 3) and each is quoted by its median.
# Usage: [ROUNDS=N] bench/compare_with_ffmpeg.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$here/build}/src/app/vexa-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Prints wall seconds, processor seconds (user + system) and peak resident KB.
seconds() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/t" "$@" >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }
  awk '{printf "%s %.2f %s\n", $1, $2 + $3, $4}' "$work/t"
}

# Eight product photos of 4000x3000, each a different colour with a product shape.
pics=()
for i in $(seq 0 7); do
  f="$work/photo$i.jpg"
  ffmpeg -loglevel error -y -f lavfi -i "gradients=s=4000x3000:seed=$i,drawbox=x=1200:y=700:w=1600:h=1600:color=white@0.85:t=fill" \
    -frames:v 1 -q:v 3 "$f"
  pics+=("$f")
done

# A song longer than the video: every job encodes it with AAC.
song="$work/song.mp3"
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=330:duration=70" -ac 2 -c:a libmp3lame "$song"

# 1. This program: the classic preset gives pan/zoom and cross-fades; the
#    length fit gives 6.6 s a picture with 1 s transitions.
run_vexa() {
  seconds "$cli" --seed 7 render --preset 1 --quality 0 "${pics[@]}" "$song" -y -o "$work/vexa.mp4"
}

# 2. The filter graph: every picture scaled and cropped to cover the frame,
#    zoomed slowly by zoompan, and joined by 1 s xfade cross-fades.
inputs=() graph="" prev=""
for i in $(seq 0 7); do
  if [ "$i" = 0 ]; then len=7.8; elif [ "$i" = 7 ]; then len=7.6; else len=8.6; fi
  n=$(awk "BEGIN{print int($len*25+0.5)}")
  inputs+=(-i "${pics[$i]}")
  graph+="[$i:v]scale=1312:984:force_original_aspect_ratio=increase,crop=1312:738,zoompan=z='min(zoom+0.0008,1.1)':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=$n:s=1280x720:fps=25,setsar=1[v$i];"
done
offset=6.8 prev="v0"
for i in $(seq 1 7); do
  out="x$i"
  graph+="[$prev][v$i]xfade=transition=fade:duration=1:offset=$offset[$out];"
  prev="$out"; offset=$(awk "BEGIN{print $offset+7.6}")
done
graph="${graph%;}"
read -r graph_s graph_cpu graph_kb < <(seconds ffmpeg -loglevel error -y "${inputs[@]}" -i "$song" -filter_complex "$graph" \
  -map "[$prev]" -map 8:a -c:v libx264 -crf 23 -pix_fmt yuv420p -c:a aac -b:a 128k -t 60 "$work/graph.mp4")

# 3. The floor: vexa's own frames, written losslessly beforehand (frames
#    decoded from its H.264 video would have lost the detail that costs the
#    encoder most), encoded again alike: with the x264 thread count vexa
#    gives it (one per processor), not ffmpeg's own choice (half as many again).
"$cli" --seed 7 render --preset 1 --quality 0 "${pics[@]}" "$song" --video-codec FFV1 -o "$work/lossless.mkv" >/dev/null 2>&1
ffmpeg -loglevel error -y -i "$work/lossless.mkv" -f rawvideo -pix_fmt yuv420p "$work/frames.yuv"
run_floor() {
  seconds ffmpeg -loglevel error -y -f rawvideo -pix_fmt yuv420p -s 1280x720 -r 25 \
    -i "$work/frames.yuv" -i "$song" -map 0:v -map 1:a -c:v libx264 -threads "$(nproc)" -profile:v high -crf 23 \
    -c:a aac -b:a 128k \
    -t 60 "$work/floor.mp4"
}

# Vexa and the floor take turns, the other one first every second round.
rounds="${ROUNDS:-3}"
: >"$work/vexa.runs"
: >"$work/floor.runs"
for round in $(seq 1 "$rounds"); do
  order="vexa floor"
  [ $((round % 2)) -eq 0 ] && order="floor vexa"
  for job in $order; do
    "run_$job" >>"$work/$job.runs"
    printf 'round %d %-6s %s\n' "$round" "$job" "$(tail -1 "$work/$job.runs")" >&2
  done
done
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$work/vexa.mp4")
[ "$frames" = 1500 ] || { echo "vexa made $frames frames, not 1500"; exit 1; }
# The run of median wall time, as "seconds cpu kb".
median() { sort -n "$1" | awk '{line[NR] = $0} END {print line[int((NR + 1) / 2)]}'; }
# Each round's vexa / floor, the two run back to back under the same drift.
paste -d' ' "$work/vexa.runs" "$work/floor.runs" | awk '{print $1 / $4}' >"$work/ratios"
read -r vexa_s vexa_cpu vexa_kb < <(median "$work/vexa.runs")
read -r floor_s floor_cpu floor_kb < <(median "$work/floor.runs")

# Peak memory: 10 pictures of 6000x4000 at 1920x1080.
big=()
for i in $(seq 0 9); do
  f="$work/big$i.jpg"
  ffmpeg -loglevel error -y -f lavfi -i "gradients=s=6000x4000:seed=$i" -frames:v 1 -q:v 4 "$f"
  big+=("$f")
done
read -r big_s big_cpu big_kb < <(seconds "$cli" --seed 7 render --profile 2 "${big[@]}" -o "$work/big.mp4")

printf '%-34s %8s %8s %10s\n' "job" "seconds" "cpu s" "peak MB"
printf '%-34s %8s %8s %10d\n' "vexa-cli render" "$vexa_s" "$vexa_cpu" $((vexa_kb / 1024))
printf '%-34s %8s %8s %10d\n' "ffmpeg scale+zoompan+xfade" "$graph_s" "$graph_cpu" $((graph_kb / 1024))
printf '%-34s %8s %8s %10d\n' "re-encode vexa's frames (floor)" "$floor_s" "$floor_cpu" $((floor_kb / 1024))
printf '%-34s %8s %8s %10d\n' "vexa 10 x 6000x4000 at 1920x1080" "$big_s" "$big_cpu" $((big_kb / 1024))
awk -v v="$vexa_s" -v g="$graph_s" -v f="$floor_s" \
  'BEGIN{printf "vexa / filter graph = %.2f (target <= 0.67)\nvexa / floor = %.2f (target <= 1.10)\n", v/g, v/f}'
printf 'vexa / floor, round by round = %s (median %.2f)\n' "$(awk '{printf "%s%.2f", (NR > 1 ? " " : ""), $1}' "$work/ratios")" \
  "$(median "$work/ratios")"
awk -v k="$big_kb" 'BEGIN{printf "peak at 1920x1080 = %d MB (target <= 400)\n", k/1024}'
