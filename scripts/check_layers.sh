#!/usr/bin/env bash
# Layers use only the layers below them:
#   engine   includes engine only
#   game     includes game and engine (never backends or app)
#   backends include backends and engine (never game or app)
# inside game/ the folders keep their own order (below), and neither game/ nor engine/ knows SDL
# or OpenGL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

# $1: folder, $2: extended regex of include roots it must not name
forbid() {
  local hits
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)/" "$1" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' --include='*.def' 2>/dev/null); then
    echo "layering: $1/ includes a layer above it:"
    echo "$hits"
    status=1
  fi
}
forbid engine 'game|app|backends|tools'
forbid game 'app|backends|tools'
forbid backends 'game|app|tools'

# Inside game/ the folders have an order: a folder includes itself and the folders below it.
# A lower folder reaches a higher one only through an event, a callback or an interface it owns.
# demo/ holds development views built with core: it sees core, data and platform, and no other
# game folder includes it (only app/ and the tests do).
game_order="core data platform puzzle aids screens scenes"
game_sees() {  # $1: folder; prints the folders it may include
  case "$1" in
    demo) echo "core data platform demo" ;;
    *) local f out=""
       for f in $game_order; do out="$out $f"; [ "$f" = "$1" ] && break; done
       echo "$out" ;;
  esac
}
inner=""
for dir in game/*/; do
  src=$(basename "$dir")
  case " $game_order demo " in
    *" $src "*) ;;
    *) echo "layering: game/$src/ has no place in the order of game/; add it to game_order here and to docs/ARCHITECTURE.md"
       status=1
       continue ;;
  esac
  allowed=" $(game_sees "$src") "
  # Both include spellings; headers, sources, inline parts and X-macro lists alike.
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(printf '%s\n' "$hit" | sed -nE 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]game\/([^/>"]+)\/.*/\1/p')
    [ -n "$target" ] || continue
    case "$allowed" in *" $target "*) ;; *) inner="$inner$hit  [game/$src may include:$(game_sees "$src")]"$'\n' ;; esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]game/' "$dir" \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' --include='*.def' 2>/dev/null || true)
done
if [ -n "$inner" ]; then
  echo "layering: a game/ folder includes one above it (order: $game_order; demo sees core, data, platform):"
  printf '%s' "$inner"
  status=1
fi
# An include that climbs out of its folder by a relative path would hide from the checks above.
if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\.\./' engine game backends app \
            --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' --include='*.def' 2>/dev/null); then
  echo "layering: relative includes; name the file from the root (\"game/core/UIMgr.h\"):"
  echo "$hits"
  status=1
fi

if hits=$(grep -rnE 'SDL|GL/|glad|gl[A-Z]' game engine); then
  echo "layering: platform code found in game/ or engine/:"
  echo "$hits"
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "layering: engine -> engine; game -> game, engine; backends -> backends, engine; no SDL or GL in game/ or engine/"
  echo "layering: inside game/: $game_order, each seeing those before it; demo -> core, data, platform"
fi
exit "$status"
