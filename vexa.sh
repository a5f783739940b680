#!/usr/bin/env bash
# Vexa's one entry point for people and CI:
#   ./vexa.sh demo   install what is missing, build the two programs, make the sample project
#   ./vexa.sh demo --window   the same, but open the sample project in the window
#   ./vexa.sh test   install what is missing, build everything, run the whole test suite
#   ./vexa.sh build  install what is missing and build everything (tests and benchmarks too)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${VEXA_BUILD_DIR:-$here/build}"

packages=(
  build-essential cmake ninja-build pkg-config
  libavformat-dev libavcodec-dev libavutil-dev libavfilter-dev
  libswscale-dev libswresample-dev ffmpeg
  libmediainfo-dev 7zip
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n libsdl2-dev
  fonts-noto-cjk xvfb xauth desktop-file-utils
  libgtest-dev libgmock-dev libbenchmark-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "vexa: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Wait for another package manager to finish instead of failing on its lock.
  local lock=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y \
    --no-install-recommends "${missing[@]}"
}

# Builds the targets named, or everything when none is.
build() {
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
}

run_tests() {
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600
}

run_demo() {
  if [ "${1:-}" = "--window" ]; then
    exec "$build_dir/src/app/vexa" "$here"/data/samples/product-0*.* "$here"/data/samples/music-01.mp3
  fi
  "$build_dir/src/app/vexa-cli" demo
}

case "${1:-}" in
  # A first demo needs only the programs; the tests take most of a full build.
  demo)  install_missing; build vexa vexa-cli; run_demo "${2:-}" ;;
  test)  install_missing; build; run_tests ;;
  build) install_missing; build ;;
  *) echo "usage: $0 demo [--window]|test|build" >&2; exit 2 ;;
esac
