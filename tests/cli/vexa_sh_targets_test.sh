#!/usr/bin/env bash
# ./vexa.sh demo builds only the two programs; ./vexa.sh test and build build
# everything. The build tools are stand-ins that note how they were called.
vexa_sh="$(cd "$(dirname "$0")/../.." && pwd)/vexa.sh"
source "$(dirname "$0")/lib.sh"

mkdir -p bin build/src/app
calls="$work/calls.txt"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"bin/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' >bin/dpkg-query
printf '#!/bin/sh\necho "vexa-cli $*" >>"%s"\n' "$calls" >build/src/app/vexa-cli
chmod +x bin/* build/src/app/vexa-cli
export PATH="$work/bin:$PATH" VEXA_BUILD_DIR="$work/build"

built_with() { # COMMAND -> the arguments of its "cmake --build" call
  : >"$calls"
  "$vexa_sh" "$1" >/dev/null || fail "./vexa.sh $1 failed"
  grep '^cmake --build' "$calls" | sed "s|^cmake --build $work/build -j [0-9]*||"
}

[ "$(built_with demo)" = " --target vexa vexa-cli" ] || fail "demo built: $(built_with demo)"
grep -qx "vexa-cli demo" "$calls" || fail "demo did not make the sample project"
[ -z "$(built_with test)" ] || fail "test did not build everything: $(built_with test)"
grep -q '^ctest ' "$calls" || fail "test did not run the tests"
[ -z "$(built_with build)" ] || fail "build did not build everything"
