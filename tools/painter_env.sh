# The shared start of the scripts that make our pictures with a painter tool
# (data/Gjmb/make-templates.sh, data/pictures/..., data/samples/...):
#   source tools/painter_env.sh
#   painter_env SCRIPT TARGET [PAINTER]
# sets $painter to PAINTER, or to TARGET as built in build/ of this repository,
# and lets Qt paint without a screen in a private runtime folder that is
# removed when the script ends.
painter_env() {
  local script=$1 target=$2 given=${3:-}
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  painter="${given:-$top/build/tools/$target/$target}"
  [ -x "$painter" ] || {
    echo "$script: no $target at $painter; build it with: cmake --build build --target $target" >&2
    exit 2
  }
  export QT_QPA_PLATFORM=offscreen
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
}
