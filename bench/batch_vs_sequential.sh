#!/usr/bin/env bash
# A catalogue of 20 products of 6 pictures, 15 s each at 1280x720 (profile 1):
#   1. vexa-cli batch with its default -j
#   2. the same 20 renders one after another
# Prints the wall time of each and the batch's peak memory: all its processes
# together, sampled every 0.5 s (target: the batch no slower than the renders
# one after another, peak below 800 MB). ROUNDS (default 2) rounds of both,
# taking turns.
# Usage: bench/batch_vs_sequential.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(cd "${1:-$here/build}" && pwd)/src/app/vexa-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home"
mkdir -p "$HOME"

# Twelve product photos of 2400x1800; product N takes six of them.
for i in $(seq 0 11); do
  ffmpeg -loglevel error -y -f lavfi \
    -i "gradients=s=2400x1800:seed=$i,drawbox=x=700:y=400:w=1000:h=1000:color=white@0.85:t=fill" \
    -frames:v 1 -q:v 3 "$work/photo$i.jpg"
done
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=330:duration=20" -ac 2 "$work/song.wav"

products="${PRODUCTS:-20}"   # fewer for a quick check of the script
manifest="$work/catalogue.csv"
echo "pictures,music,profile,length,output" >"$manifest"
declare -a lists
for n in $(seq 0 $((products - 1))); do
  list=""
  for k in $(seq 0 5); do list+="${list:+|}photo$(( (n + k * 2) % 12 )).jpg"; done
  lists[$n]="$list"
  echo "$list,song.wav,1,15,product-$n.mp4" >>"$manifest"
done

# Peak of the summed resident memory of a process and its children, in MB,
# read from /proc every 0.5 s without starting a program (so as not to slow
# the batch it measures).
rss_kb() {
  local key value unit
  while read -r key value unit; do
    [ "$key" = "VmRSS:" ] && { echo "$value"; return; }
  done 2>/dev/null <"/proc/$1/status"
  echo 0
}
# The whole tree under a process: the sequential form's renders are its grandchildren.
tree_kb() {
  local pid=$1 total child children
  total=$(rss_kb "$pid")
  children=()
  read -r -a children 2>/dev/null <"/proc/$pid/task/$pid/children" || true
  for child in "${children[@]}"; do total=$((total + $(tree_kb "$child"))); done
  echo "$total"
}
peak_tree() {
  local pid=$1 peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(tree_kb "$pid")
    [ $((now / 1024)) -gt "$peak" ] && peak=$((now / 1024))
    sleep 0.5
  done
  echo "$peak"
}

# One round of each form, watched the same way (the memory sampler runs for
# both), so neither pays for the measuring alone.
run_batch() { # ROUND
  local out="$work/batch-$1"
  "$cli" batch "$manifest" --out "$out" >/dev/null 2>"$work/batch.log"
  [ "$(ls "$out"/*.mp4 | wc -l)" = "$products" ] || { echo "the batch made $(ls "$out")" >&2; exit 1; }
}
run_sequential() { # ROUND
  local out="one-by-one-$1"
  mkdir "$work/$out"
  for n in $(seq 0 $((products - 1))); do
    IFS='|' read -r -a files <<<"${lists[$n]}"
    (cd "$work" && "$cli" render --profile 1 --length 15 -o "$out/product-$n.mp4" -- "${files[@]}" song.wav \
      >/dev/null 2>"$work/render.log") || { cat "$work/render.log" >&2; exit 1; }
  done
}
timed() { # FORM ROUND: prints "seconds peak_MB"
  local start pid peak
  start=$(date +%s.%N)
  "$1" "$2" &
  pid=$!
  peak=$(peak_tree "$pid")
  wait "$pid" || exit 1
  echo "$(awk "BEGIN{print $(date +%s.%N) - $start}") $peak"
}

# The machine drifts over minutes: the forms take turns, starting with the
# other one each round, and each form's times are summed over the rounds.
rounds="${ROUNDS:-2}"
batch_total=0 sequential_total=0 peak=0
for round in $(seq 1 "$rounds"); do
  order="run_batch run_sequential"
  [ $((round % 2)) -eq 0 ] && order="run_sequential run_batch"
  for form in $order; do
    read -r seconds mb < <(timed "$form" "$round")
    printf "round %d %-15s %.1f s, peak %d MB\n" "$round" "${form#run_}" "$seconds" "$mb"
    if [ "$form" = run_batch ]; then
      batch_total=$(awk "BEGIN{print $batch_total + $seconds}")
      [ "$mb" -gt "$peak" ] && peak=$mb
    else
      sequential_total=$(awk "BEGIN{print $sequential_total + $seconds}")
    fi
  done
done

cores=$(nproc)
printf "batch (default -j %d on %d cores): %.1f s a round, peak memory %d MB\n" "$(( cores / 2 > 1 ? cores / 2 : 1 ))" \
  "$cores" "$(awk "BEGIN{print $batch_total / $rounds}")" "$peak"
printf "%d renders one after another:      %.1f s a round\n" "$products" "$(awk "BEGIN{print $sequential_total / $rounds}")"
