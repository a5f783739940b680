#!/usr/bin/env bash
# vexa-cli music: the music list of a document reordered and thinned as the
# window's list does it, the document saved, and bad positions named.
source "$(dirname "$0")/lib.sh"

make_picture p1.png
make_song a.mp3 2
make_song b.mp3 3
make_song c.mp3 4
run_cli plan --save shop.pad p1.png a.mp3 b.mp3 c.mp3
expect_status 0 "saving the document"

# The music rows: four cells each (the saved document's path is printed too).
names() { awk -F'\t' 'NF == 4 { print $1 }' "$work/out.txt" | paste -sd' '; }
run_cli music shop.pad
expect_status 0 "listing the music"
[ "$(names)" = "1.a.mp3 2.b.mp3 3.c.mp3" ] || fail "the list as saved: $(names)"
grep -qP '^2\.b\.mp3\tMP3 ?\t00:00:03\t$' "$work/out.txt" || fail "a row's cells: $(sed -n 2p "$work/out.txt")"

run_cli music shop.pad --move 3 1 --remove 2
expect_status 0 "moving c to the front, then removing a"
[ "$(names)" = "1.c.mp3 2.b.mp3" ] || fail "after the changes: $(names)"
run_cli music shop.pad
[ "$(names)" = "1.c.mp3 2.b.mp3" ] || fail "the document did not keep the changes: $(names)"

run_cli music shop.pad --move 1 2 --save moved.pad
expect_status 0 "saving elsewhere"
run_cli music moved.pad
[ "$(names)" = "1.b.mp3 2.c.mp3" ] || fail "moved down: $(names)"
run_cli music shop.pad
[ "$(names)" = "1.c.mp3 2.b.mp3" ] || fail "--save changed the document itself: $(names)"

# Bad requests are named and change nothing.
cp shop.pad kept.pad
run_cli music shop.pad --remove 5
expect_status 1 "a position beyond the list"
expect_error_mentions "--remove 5" "the position given"
run_cli music shop.pad --move 1 0
expect_status 2 "position 0"
expect_error_mentions "--move" "the option"
cmp -s shop.pad kept.pad || fail "a refused change altered the document"
run_cli music p1.png
expect_status 2 "not a document"
