# Shared by the scripts: where things are and how to configure and build a build type.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# build_tree TYPE [TARGET...]: configure (once) and build build/TYPE with all cores.
build_tree() {
  local type="$1"; shift
  local dir="$ROOT/build/${type,,}"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  fi
  cmake --build "$dir" --parallel "$JOBS" ${1:+--target "$@"}
}
