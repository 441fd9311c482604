#!/usr/bin/env bash
# Starts the game; without a display it says how to run it instead of failing obscurely.
set -euo pipefail
bin=$1; shift
cmd="$bin${*:+ $*}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "flyout: no display found; run it under a virtual display: xvfb-run -s '-screen 0 1280x1024x24' $cmd (or headless: $bin --headless --autoplay)"
  exit 0
fi
exec "$bin" "$@"
