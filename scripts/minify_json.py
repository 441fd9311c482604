#!/usr/bin/env python3
"""Rewrites JSON files in place without the whitespace that only helps a reader; the values,
their order and their number texts' meaning stay as they were. A file that does not parse, or
that names a key twice in one object, is left as it is (the game reports such files itself).
Usage: minify_json.py FILE..."""
import json
import sys


def pairs(items):
    keys = [k for k, _ in items]
    if len(keys) != len(set(keys)):
        raise ValueError("a key twice")
    return dict(items)


saved = 0
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        raw = f.read()
    try:
        value = json.loads(raw.decode("utf-8"), object_pairs_hook=pairs)
    except ValueError:
        continue
    out = json.dumps(value, ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")
    if json.loads(out.decode("utf-8")) != value or len(out) >= len(raw):
        continue
    with open(path, "wb") as f:
        f.write(out)
    saved += len(raw) - len(out)
print(f"minify_json: {saved} bytes saved in {len(sys.argv) - 1} files")
