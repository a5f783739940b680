#!/usr/bin/env bash
# Temporary files of killed runs are removed by the next run into that
# folder; those of running processes are kept. A hang-up stops a run cleanly.
source "$(dirname "$0")/lib.sh"

make_picture pic.png
dead=$(bash -c 'echo $$')            # a process that has ended
mkdir out
touch "out/.video.$dead.part.mp4" "out/.frame.$dead.part.png" "out/.live.$$.part.mp4" "out/.keep.part.mp4"
mkdir -p "$XDG_CACHE_HOME/vexa/private/cli-$dead/names"

run_cli render pic.png --length 1 -o out/video.mp4
expect_status 0 "a run into a folder with leftovers"
left=$(cd out && ls -A | sort | tr '\n' ' ')
[ "$left" = ".keep.part.mp4 .live.$$.part.mp4 video.mp4 " ] || fail "files in the folder: $left"
[ ! -e "$XDG_CACHE_HOME/vexa/private/cli-$dead" ] || fail "the folder of an ended process stayed"

touch "out/.frame.$dead.part.png"
run_cli render pic.png --frame-at 0 -o out/frame.png
expect_status 0 "a frame into a folder with leftovers"
[ ! -e "out/.frame.$dead.part.png" ] || fail "a frame run kept a dead process's leftover"

# A hang-up while encoding stops the run and removes its temporary file.
status=0
"$VEXA_CLI" render pic.png --length 60 --size 1920x1080 -o out/long.mp4 2>"$work/err.txt" &
pid=$!
wait_for_part_file out "long.$pid.part" "the run"
kill -HUP "$pid"
wait "$pid" || status=$?
expect_status 130 "a hang-up"
[ -z "$(ls -A out | grep long)" ] || fail "the hang-up left: $(ls -A out)"
