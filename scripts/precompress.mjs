#!/usr/bin/env node
// Writes NAME.br and NAME.gz beside every compressible file of the page's folder, at the highest
// settings, so that the server sends bytes squeezed once at build time instead of on each request.
// A file whose copies are already newer than it is left alone; a copy that saves too little is
// not kept (the server then sends the file itself).
// Usage: node scripts/precompress.mjs SITE_FOLDER
import { readdirSync, readFileSync, statSync, writeFileSync, rmSync } from "node:fs";
import { join, extname } from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";

const site = process.argv[2];
if (!site) {
  console.error("precompress: usage: precompress.mjs SITE_FOLDER");
  process.exit(2);
}
// Pictures and sounds are compressed already; squeezing them again costs time and saves nothing.
const TEXT = new Set([".html", ".js", ".mjs", ".css", ".json", ".tpl", ".svg", ".webmanifest", ".txt", ".map", ".fnt"]);
const BINARY = new Set([".wasm", ".data", ".lvl", ".ttf", ".otf", ".bin", ".pack"]);
const KEEP_BELOW = 0.95;

function walk(dir, out) {
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) walk(p, out);
    else if (e.isFile()) out.push(p);
  }
  return out;
}

function fresh(copy, source) {
  try {
    return statSync(copy).mtimeMs >= statSync(source).mtimeMs;
  } catch {
    return false;
  }
}

let files = 0, raw = 0, br = 0, gz = 0;
for (const file of walk(site, [])) {
  const ext = extname(file).toLowerCase();
  if (!TEXT.has(ext) && !BINARY.has(ext)) continue;
  const size = statSync(file).size;
  if (size < 256) continue;  // a header costs more than such a file could save
  files += 1;
  raw += size;
  const variants = [
    [".br", (b) => brotliCompressSync(b, { params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_MODE]: TEXT.has(ext) ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
      [constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
    [".gz", (b) => gzipSync(b, { level: 9 })],
  ];
  let bytes = null;
  for (const [suffix, squeeze] of variants) {
    const copy = file + suffix;
    let kept;
    if (fresh(copy, file)) {
      kept = statSync(copy).size;
    } else {
      bytes = bytes || readFileSync(file);
      const out = squeeze(bytes);
      if (out.length < bytes.length * KEEP_BELOW) {
        writeFileSync(copy, out);
        kept = out.length;
      } else {
        rmSync(copy, { force: true });
        kept = size;
      }
    }
    if (suffix === ".br") br += kept;
    else gz += kept;
  }
}
const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
console.log(`precompress: ${files} files, ${mib(raw)} -> brotli ${mib(br)}, gzip ${mib(gz)}`);
