#!/usr/bin/env bash
# Messages name the output as typed, never the temporary file written first;
# a name without an extension gets the profile's.
source "$(dirname "$0")/lib.sh"

make_picture pic.png
run_cli render pic.png --length 1 --profile 0 -o out
expect_status 0 "an output name without an extension"
[ -f out.mp4 ] || fail "the profile's extension was not added: $(ls)"
grep -qF "out.mp4" "$work/out.txt" || fail "the written file is not named"

run_cli render pic.png --length 1 --profile 0 -o out.nosuchcontainer
expect_status 1 "an extension no container claims"
expect_error_mentions "out.nosuchcontainer" "the error names the output"
if grep -qF ".part" "$work/err.txt"; then cat "$work/err.txt" >&2; fail "the error names the temporary file"; fi
[ -z "$(ls -A | grep part || true)" ] || fail "a temporary file stayed"
