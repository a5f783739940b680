# Shared set-up for the command-line tests: each test runs vexa-cli as a user
# would, in a private home with its own settings and cache folders, and makes
# its media with ffmpeg's generators.
set -euo pipefail

VEXA_CLI="${VEXA_CLI:?the test runner names vexa-cli in VEXA_CLI}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
unset XDG_RUNTIME_DIR
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs vexa-cli, keeping its exit status in $status and its output in
# $work/out.txt and $work/err.txt, without stopping the test on failure.
run_cli() {
  status=0
  "$VEXA_CLI" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
}

expect_status() {
  [ "$status" -eq "$1" ] || { cat "$work/out.txt" "$work/err.txt" >&2; fail "exit status $status, expected $1 ($2)"; }
}

expect_error_mentions() {
  grep -qF -- "$1" "$work/err.txt" || { cat "$work/err.txt" >&2; fail "error output does not mention '$1' ($2)"; }
}

make_picture() { # NAME [WxH] [colour]
  ffmpeg -v error -f lavfi -i "color=c=${3:-orange}:s=${2:-320x240}" -frames:v 1 -y "$1"
}

make_clip() { # NAME [seconds]
  ffmpeg -v error -f lavfi -i "testsrc=s=320x240:r=25:d=${2:-2}" -f lavfi -i "sine=d=${2:-2}" \
    -pix_fmt yuv420p -c:v libx264 -c:a aac -shortest -y "$1"
}

make_song() { # NAME [seconds]
  ffmpeg -v error -f lavfi -i "sine=f=440:d=${2:-3}" -y "$1"
}

alpha_at() { # PICTURE X Y [X Y]...: the alpha (0-255) of each pixel, on one line
  local picture="$1" n=$((($# - 1) / 2)) i=0 graph crops="" stack=""
  shift
  graph="[0:v]format=rgba,split=$n"
  while [ $# -ge 2 ]; do
    graph+="[s$i]"; crops+=";[s$i]crop=1:1:$1:$2[c$i]"; stack+="[c$i]"
    i=$((i + 1)); shift 2
  done
  if [ "$n" -gt 1 ]; then stack+="hstack=inputs=$n"; else stack+="null"; fi
  ffmpeg -nostdin -v error -i "$picture" -filter_complex "$graph$crops;$stack" -frames:v 1 -f rawvideo -pix_fmt rgba - |
    od -An -tu1 -v | tr -s ' ' '\n' | grep . | awk 'NR % 4 == 0' | paste -sd' '
}

pixel() { # FILE X Y: "R G B"
  ffmpeg -v error -i "$1" -vf "crop=1:1:$2:$3,format=rgb24" -f rawvideo - | od -An -tu1 | xargs
}

colour_near() { # "R G B" "R G B": within 24 on every channel
  local a=($1) b=($2) i
  for i in 0 1 2; do
    local d=$(( ${a[$i]} - ${b[$i]} )); d=${d#-}
    [ "$d" -le 24 ] || return 1
  done
}

expect_colour() { # FILE X Y "R G B" WHAT
  local got; got=$(pixel "$1" "$2" "$3")
  colour_near "$got" "$4" || fail "$5: pixel ($2,$3) of $1 is '$got', expected about '$4'"
}

picture_facts() { # PICTURE: "CODEC PIXEL-FORMAT WIDTH HEIGHT" of its first picture
  ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,pix_fmt,width,height \
    -of csv=p=0 "$1" </dev/null | awk -F, '{ print $1, $4, $2, $3 }'
}

wait_for_part_file() { # FOLDER PATTERN WHAT: waits up to 15 s for a temporary file matching PATTERN
  for _ in $(seq 150); do
    ls -A "$1" 2>/dev/null | grep -q -- "$2" && return 0
    sleep 0.1
  done
  fail "$3 never started writing"
}

painter_in_build() { # NAME: the path of tools/NAME/NAME in the build tree that holds vexa-cli
  local build
  build="$(dirname "$VEXA_CLI")"
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build="$(dirname "$build")"; done
  [ -x "$build/tools/$1/$1" ] || fail "no $1 in $build/tools (cmake --build build --target $1)"
  echo "$build/tools/$1/$1"
}
