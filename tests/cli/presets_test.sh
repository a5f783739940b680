#!/usr/bin/env bash
# The presets are listed in the help, refused outside 0..13, and one seed
# repeats a preset's draws exactly.
source "$(dirname "$0")/lib.sh"

run_cli render --help
expect_status 0 "help of render"
for preset in "0 静态随机" "13 动态随机" "1 Vexa经典" "10 书本记忆" "11 线条斑斓"; do
  grep -qF "$preset" "$work/out.txt" || fail "render --help does not list preset '$preset'"
done

make_picture a.png 160x120 red
make_picture b.png 160x120 blue
make_picture c.png 160x120 green
make_picture d.png 160x120 white

run_cli render --preset 14 a.png -o out.mp4
expect_status 2 "a preset beyond 13"
expect_error_mentions "--preset" "the refused option"

# The effect column of "plan": presets 9 to 11 walk their sets in list order.
run_cli plan --preset 11 a.png b.png c.png d.png
expect_status 0 "plan under preset 11"
effects=$(awk 'NR > 1 && NF >= 7 { print $4 }' "$work/out.txt" | tr '\n' ' ')
[ "$effects" = "170 137 171 138 " ] || fail "preset 11 gave the effects '$effects'"

for take in 1 2; do
  run_cli --seed 42 plan --preset 13 a.png b.png c.png d.png
  expect_status 0 "plan, take $take"
  cp "$work/out.txt" "plan$take.txt"
  run_cli --seed 42 render --preset 13 a.png b.png c.png d.png --frame-at 1.1 -o "frame$take.png"
  expect_status 0 "a frame, take $take"
done
cmp -s plan1.txt plan2.txt || fail "one seed gave two plans"
cmp -s frame1.png frame2.png || fail "one seed gave two frames"
