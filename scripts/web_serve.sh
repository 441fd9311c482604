#!/usr/bin/env bash
# Serves the page's folder on the loopback address with the locked static server from web/
# (make web-deps): each file's brotli or gzip copy, made at build time, goes to a browser that
# takes it, with the matching Content-Encoding; ETags let a second visit revalidate cheaply.
# Usage: scripts/web_serve.sh SITE_FOLDER PORT
set -euo pipefail
site=${1:?site folder}
port=${2:?port}
root=$(cd "$(dirname "$0")/.." && pwd)
server="$root/web/node_modules/.bin/sirv"
if [ ! -x "$server" ]; then
  echo "web_serve: $server is missing: run make web-deps" >&2
  exit 1
fi
exec "$server" "$site" --host 127.0.0.1 --port "$port" --etag --maxage 0 --quiet
