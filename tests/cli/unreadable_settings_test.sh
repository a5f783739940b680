#!/usr/bin/env bash
# A settings file that cannot be read is put aside with a notice, never
# replaced; a fresh one takes its place.
source "$(dirname "$0")/lib.sh"

settings="$XDG_CONFIG_HOME/vexa/Settings.vxs"
mkdir -p "$(dirname "$settings")"
{ echo "[Options]"; echo "OPP=$work/my videos/"; head -c 70000000 /dev/zero | tr '\0' 'x'; } > "$settings"
size_before=$(stat -c %s "$settings")
run_cli settings
expect_status 0 "settings over the size cap"
expect_error_mentions "Settings.vxs" "the notice names the file"
aside=$(ls "$XDG_CONFIG_HOME/vexa/" | grep -F 'Settings.vxs.unreadable-' || true)
[ -n "$aside" ] || fail "the unreadable settings were not put aside"
[ "$(stat -c %s "$XDG_CONFIG_HOME/vexa/$aside")" = "$size_before" ] || fail "the settings put aside changed"
