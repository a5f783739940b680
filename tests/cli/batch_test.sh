#!/usr/bin/env bash
# A catalogue in one command: rows with bad values fail by row and column while
# the others are made; a second run skips what is made; shards split the rows;
# Ctrl-C leaves no partial video.
source "$(dirname "$0")/lib.sh"

mkdir pics
make_picture pics/a.png
make_picture pics/b.jpg 320x240 blue
make_picture ./-dash.png 320x240 green

# Small, one-second videos keep the test quick.
cat >catalogue.csv <<'CSV'
pictures,profile,length,template,texts,output
pics,0,1,,Hello|"World",first.mp4
pics,0,1,no-such-template,,second.mp4
missing-folder,0,1,,,third.mp4
-dash.png|pics/a.png,0,1,"",,fourth
CSV

run_cli batch catalogue.csv --out videos
expect_status 1 "two rows fail"
expect_error_mentions 'row 2, column template: there is no template "no-such-template"' "the bad template"
expect_error_mentions 'row 3, column pictures: there is no folder or file "missing-folder"' "the missing folder"
expect_error_mentions "2 made, 0 up to date, 2 failed" "the summary"
made=$(cd videos && ls | tr '\n' ' ')
[ "$made" = "batch-report.csv first.mp4 fourth.mp4 " ] || fail "files made: $made"
for v in first fourth; do
  frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "videos/$v.mp4")
  [ "$frames" -ge 20 ] || fail "$v.mp4 has $frames frames"
done
statuses=$(tail -n +2 videos/batch-report.csv | cut -d, -f1,4 | tr '\n' ' ')
[ "$statuses" = "1,made 2,failed 3,failed 4,made " ] || fail "report: $statuses"
head -1 videos/batch-report.csv | grep -qx 'row,output,seconds,status,message' || fail "report header"

# Again: the two videos are up to date and stay as they are.
before=$(stat -c %Y.%N videos/first.mp4 videos/fourth.mp4 | md5sum)
touch -d '1 minute ago' pics/a.png pics/b.jpg pics ./-dash.png
run_cli batch catalogue.csv --out videos
expect_status 1 "the two bad rows still fail"
expect_error_mentions "0 made, 2 up to date, 2 failed" "the second summary"
[ "$(stat -c %Y.%N videos/first.mp4 videos/fourth.mp4 | md5sum)" = "$before" ] || fail "a made video was remade"
statuses=$(tail -n +2 videos/batch-report.csv | cut -d, -f1,4 | tr '\n' ' ')
[ "$statuses" = "1,skipped 2,failed 3,failed 4,skipped " ] || fail "second report: $statuses"
# A picture changed since: the rows using it are made again.
touch pics/b.jpg
run_cli batch catalogue.csv --out videos
expect_error_mentions "1 made, 1 up to date, 2 failed" "after a picture changed"
run_cli batch catalogue.csv --out videos --dry-run --force
grep -q '^row 1: would make .*first.mp4' "$work/out.txt" || fail "--force --dry-run does not remake row 1"

# An unknown column stops the batch before anything is made.
printf 'pictures,colour\npics,red\n' >unknown.csv
run_cli batch unknown.csv --out unknown
expect_status 2 "an unknown column"
expect_error_mentions 'unknown column "colour"' "the unknown column"
[ ! -e unknown ] || fail "an unknown column made something"

# Quoted CSV fields keep commas, quotes and line breaks; TSV reads the same.
printf 'output,pictures,text\n"one, two.mp4",pics,"¥59, ""new""\nline"\n' >quoted.csv
run_cli batch quoted.csv --out q --dry-run
expect_status 0 "a quoted CSV"
grep -qF "would make $work/q/one, two.mp4:" "$work/out.txt" || fail "quoted output: $(cat "$work/out.txt")"
grep -qF -- "--text '¥59, \"new\"" "$work/out.txt" || fail "quoted text: $(cat "$work/out.txt")"
printf 'pictures\toutput\n-dash.png\tdash\n' >dash.tsv
run_cli batch dash.tsv --out q --dry-run
expect_status 0 "a TSV manifest"
grep -qF -- "-- $work/-dash.png" "$work/out.txt" || fail "a picture named -dash.png: $(cat "$work/out.txt")"
[ ! -e q ] || fail "--dry-run made something"

# A row may start from a saved document, which brings its own pictures.
run_cli plan pics/a.png pics/b.jpg --save shop.padx
expect_status 0 "saving a document"
printf 'document,profile,length,output\nshop.padx,0,1,from-document.mp4\n' >document.csv
run_cli batch document.csv --out documents
expect_status 0 "a row from a document"
[ -s documents/from-document.mp4 ] || fail "no video from the document"

# Shards: together they make every row once. JSON Lines rows, default names.
for n in 1 2 3; do
  echo '{"pictures": ["pics/a.png"], "profile": 0, "length": 1}'
done >rows.jsonl
run_cli batch rows.jsonl --shard 0/2 --out shards --progress
expect_status 0 "shard 0/2"
grep '^row=' "$work/out.txt" >shard-rows.txt
run_cli batch rows.jsonl --shard 1/2 --out shards --progress
expect_status 0 "shard 1/2"
grep '^row=' "$work/out.txt" >>shard-rows.txt
rows=$(cut -d' ' -f1,2 shard-rows.txt | sort | tr '\n' ' ')
[ "$rows" = "row=1 status=made row=2 status=made row=3 status=made " ] || fail "rows made by the shards: $rows"
[ "$(ls shards/*.mp4 | wc -l)" = 3 ] || fail "the shards made: $(ls shards)"

# Ctrl-C while two rows are being made: every job stops, nothing partial stays.
printf 'pictures,profile,length,output\npics,2,60,long1.mp4\npics,2,60,long2.mp4\npics,2,60,long3.mp4\n' >long.csv
status=0
"$VEXA_CLI" batch long.csv -j 2 --out long >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wait_for_part_file long part "the batch"
kill -INT "$pid"
wait "$pid" || status=$?
expect_status 130 "Ctrl-C"
left=$(ls -A long | tr '\n' ' ')
[ "$left" = "batch-report.csv " ] || fail "Ctrl-C left: $left"
grep -q '^3,.*,stopped,not started' long/batch-report.csv || fail "the row not started: $(cat long/batch-report.csv)"
