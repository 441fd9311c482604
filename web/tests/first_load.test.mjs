// A first visit as the network sees it: every byte the page fetches until its level is ready, as
// transferred (compressed bodies and their headers) from the page's own server, stays within
// 1 MiB; the music waits for the first touch and the cipher library for a text that needs it.
// FLYOUT_WEB_URL is the served site (scripts/web_test.sh serves build-web/site).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const BASE = process.env.FLYOUT_WEB_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.FLYOUT_CHROMIUM || "/usr/bin/chromium";
const LIMIT = 1 << 20;
let browser;

before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
});
after(async () => { await browser?.close(); });

async function ready(page, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const p = await page.evaluate(() => (globalThis.Module && Module.calledRun ? UTF8ToString(Module._flyout_probe()) : "{}"));
    if (JSON.parse(p).ready) return;
    await page.waitForTimeout(100);
  }
  throw new Error("the level never became ready");
}

test("the first load transfers at most 1 MiB, and the music and the cipher wait until needed", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    const files = new Map();  // request id -> { url, encoding, bytes }
    cdp.on("Network.responseReceived", (e) => {
      const h = e.response.headers;
      files.set(e.requestId, { url: e.response.url, encoding: h["content-encoding"] || h["Content-Encoding"] || "", bytes: 0 });
    });
    cdp.on("Network.loadingFinished", (e) => {
      const f = files.get(e.requestId);
      if (f) f.bytes = e.encodedDataLength;
    });

    await page.goto(BASE + "index.html?sw=0");
    await ready(page);
    await page.waitForTimeout(1000);  // whatever the first frames still ask for

    const list = [...files.values()];
    const total = list.reduce((n, f) => n + f.bytes, 0);
    const name = (u) => new URL(u).pathname.replace(/^\//, "");
    for (const f of list.sort((a, b) => b.bytes - a.bytes).slice(0, 8))
      console.log(`  ${name(f.url)}: ${f.bytes} bytes ${f.encoding || "(as is)"}`);
    console.log(`  first load: ${list.length} files, ${(total / 1048576).toFixed(3)} MiB as transferred`);
    assert.ok(total <= LIMIT, `the first load took ${total} bytes, more than ${LIMIT}`);

    const wasm = list.find((f) => name(f.url) === "flyout.wasm");
    assert.ok(wasm, "flyout.wasm was not fetched");
    assert.equal(wasm.encoding, "br", "flyout.wasm came without brotli");
    assert.deepEqual(list.filter((f) => /Bgm\.mp3$|\/noble\//.test(f.url)).map((f) => name(f.url)), [],
                     "the music or the cipher library came with the first load");

    // The first touch brings the music.
    await page.touchscreen.tap(30, 30);
    const end = Date.now() + 10000;
    while (Date.now() < end && ![...files.values()].some((f) => /SFX\/Bgm\.mp3$/.test(f.url))) await page.waitForTimeout(100);
    assert.ok([...files.values()].some((f) => /SFX\/Bgm\.mp3$/.test(f.url)), "the first touch did not fetch the music");

    // The cipher library is still on the site for the first text that needs it.
    const kind = await page.evaluate(() => Module.flyoutLoadCrypto().then((c) => (c ? typeof c.cbc : "none")));
    assert.equal(kind, "function");
    assert.ok([...files.values()].some((f) => /\/noble\/ciphers\/aes\.js$/.test(f.url)), "the cipher library was not fetched");
  } finally {
    await context.close();
  }
});
