#!/usr/bin/env bash
# With a cache folder that cannot be written, vexa-cli still leaves no runtime
# folder of Qt's behind (nor any folder of its own) in the temporary folder.
source "$(dirname "$0")/lib.sh"

make_picture pic.png
touch "$work/not-a-folder"
export XDG_CACHE_HOME="$work/not-a-folder/cache"
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"

run_cli render pic.png --frame-at 0 -o frame.png
ls -A "$TMPDIR" | grep -q . && fail "left in the temporary folder: $(ls -A "$TMPDIR")"
if grep -qi "runtime" "$work/err.txt"; then cat "$work/err.txt" >&2; fail "Qt complained about its runtime folder"; fi
[ -f frame.png ] || { cat "$work/err.txt" >&2; fail "no frame without a cache (status $status)"; }
