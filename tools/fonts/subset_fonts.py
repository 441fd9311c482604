#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters the game can show.

The characters are every printable ASCII character (numbers, typed codes), the replacement
character, every string of the view templates and configuration tables, and every string
literal of the game's code (labels and messages set from code). Each font keeps only those of its glyphs, loses its hinting, and is
renamed, as the fonts' licences ask of changed copies; copyright and licence records stay.
"""
import argparse
import json
import logging
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


_RAW = re.compile(r'R"([^ ()\\\t\n]{0,16})\(')


def code_literals(text):
    """String literals of C++ source; comments and character literals are skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "R" and (m := _RAW.match(text, i)):
            end = ")" + m.group(1) + '"'
            j = text.find(end, m.end())
            j = n if j < 0 else j
            yield text[m.end():j]
            i = j + len(end)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                yield text[i + 1:j]
            i = j + 1
        else:
            i += 1


def collect(texts, code):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}  # what a bad byte shows
    files = 0
    for folder in texts:
        for p in sorted(pathlib.Path(folder).rglob("*")):
            if p.suffix not in (".tpl", ".json") or not p.is_file():
                continue
            try:
                doc = json.loads(p.read_text(encoding="utf-8"))
            except ValueError as e:
                sys.exit(f"subset_fonts: {p}: {e}")
            for s in json_strings(doc):
                chars.update(s)
            files += 1
    for folder in code:
        for p in sorted(pathlib.Path(folder).rglob("*")):
            if p.suffix in (".cpp", ".h") and p.is_file():
                for s in code_literals(p.read_text(encoding="utf-8")):
                    chars.update(s)
                files += 1
    return {c for c in chars if ord(c) >= 0x20 and not 0xD800 <= ord(c) <= 0xDFFF}, files


def rename(font, family):
    table = font["name"]
    style = table.getDebugName(2) or "Regular"
    names = {1: family, 3: f"{family} {style}", 4: f"{family} {style}", 6: f"{family}-{style}".replace(" ", "")}
    table.names = [r for r in table.names if r.nameID not in (1, 3, 4, 6, 16, 17, 18)]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--texts", action="append", default=[], help="folder of templates and tables")
    ap.add_argument("--code", action="append", default=[], help="folder of the game's code")
    ap.add_argument("--font", nargs=3, action="append", default=[], metavar=("SOURCE", "OUT", "FAMILY"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news
    chars, files = collect(args.texts, args.code)
    for source, out, family in args.font:
        font = TTFont(source)
        cmap = font.getBestCmap()
        have = sorted(ord(c) for c in chars if ord(c) in cmap)
        opts = subset.Options()
        opts.hinting = False
        opts.name_IDs = ["*"]
        opts.name_languages = ["*"]
        opts.notdef_outline = True
        opts.layout_features = ["kern", "liga"]
        sub = subset.Subsetter(opts)
        sub.populate(unicodes=have)
        sub.subset(font)
        rename(font, family)
        pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
        font.save(out)
        if not args.quiet:
            size = pathlib.Path(out).stat().st_size
            print(f"subset_fonts: {out}: {len(have)} of {len(chars)} characters, {size} bytes")
    if not args.quiet:
        print(f"subset_fonts: characters from {files} files")


if __name__ == "__main__":
    main()
