#!/bin/sh
# Runs the demo built in BUILD_DIR (default: build).
set -eu
build_dir=${1:-build}
demo="$build_dir/apps/demo/propsheet-demo"
if [ ! -x "$demo" ]; then
  echo "run.sh: $demo not found; build first (make demo)" >&2
  exit 1
fi
exec "$demo"
