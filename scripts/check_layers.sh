#!/usr/bin/env bash
# game/ and engine/ must not know the platform: no SDL or OpenGL in them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if hits=$(grep -rnE 'SDL|GL/|glad|gl[A-Z]' "$root/game" "$root/engine"); then
  echo "layering: platform code found in game/ or engine/:"
  echo "$hits"
  exit 1
fi
echo "layering: game/ and engine/ are free of SDL and GL"
