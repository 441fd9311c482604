#!/usr/bin/env bash
# Layers use only the layers below them:
#   engine   includes engine only
#   game     includes game and engine (never backends or app)
#   backends include backends and engine (never game or app)
# and neither game/ nor engine/ knows SDL or OpenGL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

# $1: folder, $2: extended regex of include roots it must not name
forbid() {
  local hits
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "$1" --include='*.h' --include='*.cpp' --include='*.inl' 2>/dev/null); then
    echo "layering: $1/ includes a layer above it:"
    echo "$hits"
    status=1
  fi
}
forbid engine 'game|app|backends|tools'
forbid game 'app|backends|tools'
forbid backends 'game|app|tools'

if hits=$(grep -rnE 'SDL|GL/|glad|gl[A-Z]' game engine); then
  echo "layering: platform code found in game/ or engine/:"
  echo "$hits"
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "layering: engine -> engine; game -> game, engine; backends -> backends, engine; no SDL or GL in game/ or engine/"
fi
exit "$status"
