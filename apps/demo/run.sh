#!/bin/sh
# Runs the demo built in BUILD_DIR (default: build): in a window when a display
# exists, otherwise rendered offscreen into demo.png in the current directory.
set -eu
build_dir=${1:-build}
demo="$build_dir/apps/demo/propsheet-demo"
if [ ! -x "$demo" ]; then
  echo "run.sh: $demo not found; build first (make demo)" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo"
fi
shot="$(pwd)/demo.png"
QT_QPA_PLATFORM=offscreen "$demo" --screenshot "$shot"
echo "No display: the demo window was rendered to $shot"
