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

# With a cache: a killed run's private folder goes at the next start, while a
# running one keeps its own.
export XDG_CACHE_HOME="$work/cache"
unset TMPDIR
private="$XDG_CACHE_HOME/vexa/private"
"$VEXA_CLI" render pic.png pic.png pic.png pic.png -o slow.mp4 >/dev/null 2>&1 &
running=$!
for _ in $(seq 50); do ls "$private" 2>/dev/null | grep -q '^cli-' && break; sleep 0.1; done
left=$(ls "$private" | grep '^cli-' || true)
[ -n "$left" ] || fail "no private folder while running"
"$VEXA_CLI" settings >/dev/null 2>&1
[ -d "$private/$left" ] || fail "a running vexa-cli lost its private folder"
kill -9 "$running"; wait "$running" 2>/dev/null || true
"$VEXA_CLI" settings >/dev/null 2>&1
[ ! -e "$private/$left" ] || fail "the killed run's folder $left is still there"
