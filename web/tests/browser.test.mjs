// The page in Debian's chromium, driven with real touches: it draws a level, a tap on a free cube
// removes it, a pinch zooms, and a level won by taps raises the stored level across a reload.
// FLYOUT_WEB_URL is the served site (scripts/web_test.sh serves build-web/site).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const BASE = process.env.FLYOUT_WEB_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.FLYOUT_CHROMIUM || "/usr/bin/chromium";
let browser;

before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
  });
});
after(async () => { await browser?.close(); });

// A phone: 390 x 844 CSS pixels at devicePixelRatio 2, with touch.
async function phone(locale) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale });
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  return { context, page, log };
}

async function probe(page) {
  return JSON.parse(await page.evaluate(() => (globalThis.Module && Module.calledRun ? UTF8ToString(Module._flyout_probe()) : "{}")));
}

// Waits for the probe to satisfy `ok`, asking again each 100 ms (a probe asks the next frame for
// the free cubes).
async function until(page, ok, what, ms = 30000) {
  const end = Date.now() + ms;
  let p = {};
  while (Date.now() < end) {
    p = await probe(page);
    if (ok(p)) return p;
    await page.waitForTimeout(100);
  }
  throw new Error("timed out waiting for " + what + "; last probe " + JSON.stringify(p).slice(0, 400));
}

async function open(page, query, needFree = true) {
  await page.goto(BASE + "index.html?sw=0&" + query);
  if (!needFree) return until(page, (p) => p.ready, "a level ready");
  return until(page, (p) => p.ready && p.free && p.free.length > 0, "a level ready with a free cube in view");
}

// The canvas's offset in the page, to turn canvas CSS pixels into page points.
async function canvasOrigin(page) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x, y: box.y };
}

// Hue buckets of the screenshot's saturated pixels, counted in the page (no image library).
async function colourBuckets(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const buckets = new Array(24).fill(0);
    let total = 0, distinct = new Set();
    for (let i = 0; i < d.length; i += 16) {
      const r = d[i] / 255, gg = d[i + 1] / 255, bl = d[i + 2] / 255;
      distinct.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
      const max = Math.max(r, gg, bl), min = Math.min(r, gg, bl);
      total++;
      if (max - min < 0.35 || max < 0.3) continue;  // greys, the sky, dark arrows
      let h;
      if (max === r) h = ((gg - bl) / (max - min) + 6) % 6;
      else if (max === gg) h = (bl - r) / (max - min) + 2;
      else h = (r - gg) / (max - min) + 4;
      buckets[Math.floor(h * 4) % 24]++;
    }
    return { share: buckets.map((n) => n / total), distinct: distinct.size };
  }, png.toString("base64"));
}

test("the page draws a level with several cube colours", async () => {
  const { context, page, log } = await phone();
  try {
    // Level 3: yellow and blue cubes.
    const p = await open(page, "level=3&seed=5", false);
    assert.equal(p.cubes, 12);
    await page.waitForTimeout(500);  // the last cubes settle
    const png = await page.screenshot({ path: process.env.FLYOUT_SHOTS ? process.env.FLYOUT_SHOTS + "/level3.png" : undefined });
    const { share, distinct } = await colourBuckets(page, png);
    assert.ok(distinct > 50, "not a blank screen: " + distinct + " distinct colours");
    const colours = share.filter((s) => s > 0.005).length;
    assert.ok(colours >= 2, "several cube colours: " + share.map((s) => s.toFixed(3)).join(" "));
  } finally {
    if (process.env.FLYOUT_WEB_LOG) console.log(log.join("\n"));
    await context.close();
  }
});

test("a real touch tap on a free cube removes it", async () => {
  const { context, page } = await phone();
  try {
    const p = await open(page, "level=5&seed=5");
    const o = await canvasOrigin(page);
    const [x, y] = p.free[0];
    await page.touchscreen.tap(o.x + x, o.y + y);
    const q = await until(page, (q) => q.moves === p.moves - 1 && q.cubes === p.cubes - 1, "the tapped cube gone and one move spent", 10000);
    assert.equal(q.cubes, p.cubes - 1);
  } finally {
    await context.close();
  }
});

test("a two-finger pinch zooms the cluster", async () => {
  const { context, page } = await phone();
  try {
    const p = await open(page, "level=5&seed=5");
    const o = await canvasOrigin(page);
    const cdp = await context.newCDPSession(page);
    const cx = o.x + 195, cy = o.y + 422;
    const points = (spread) => [
      { x: cx - spread, y: cy, id: 1 },
      { x: cx + spread, y: cy, id: 2 },
    ];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(40) });
    for (let s = 45; s <= 160; s += 5) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(s) });
      await page.waitForTimeout(20);
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const q = await until(page, (q) => q.scale > p.scale * 1.1, "the cluster scaled up", 5000);
    assert.ok(q.scale > p.scale, "scale " + p.scale + " -> " + q.scale);
  } finally {
    await context.close();
  }
});

test("a level won by taps raises the stored level, which survives a reload", async () => {
  const { context, page } = await phone();
  try {
    let p = await open(page, "seed=5");  // a new player starts on level 1
    assert.equal(p.stored_level, 1);
    const o = await canvasOrigin(page);
    for (let taps = 0; taps < 40 && p.cubes > 0; ++taps) {
      const [x, y] = p.free[0];
      await page.touchscreen.tap(o.x + x, o.y + y);
      const before = p.cubes;
      p = await until(page, (q) => q.cubes < before || q.stored_level === 2, "a cube gone", 10000);
      if (p.stored_level === 2) break;
      // The free cubes as they are now, not as they were before the tap.
      const seen = p.frames;
      p = await until(page, (q) => q.cubes === 0 || q.stored_level === 2 || (q.ready && q.free_frame > seen && q.free.length > 0), "the next free cube", 10000);
      if (p.stored_level === 2) break;
    }
    await until(page, (q) => q.stored_level === 2, "the stored level raised", 10000);
    // The write is durable once its transaction completes; the reload reads it back.
    await page.waitForTimeout(500);
    await page.reload();
    const r = await until(page, (q) => q.scene === "GameMain" && q.stored_level !== null, "the game after a reload");
    assert.equal(r.stored_level, 2);
  } finally {
    await context.close();
  }
});

// Offline or an error answer for the level's file: the level stays the player's (nothing skipped,
// nothing stored), no board is shown, and the page's "online" event loads it.
for (const [name, fail] of [["offline", (route) => route.abort("internetdisconnected")],
                            ["a server error", (route) => route.fulfill({ status: 503, body: "busy" })]]) {
  test("a level file that cannot be fetched (" + name + ") is kept and loads when the network is back", async () => {
    const { context, page, log } = await phone();
    try {
      let failing = true;
      await page.route("**/assets/Levels/Level3.json", (route) => (failing ? fail(route) : route.continue()));
      await page.goto(BASE + "index.html?sw=0&seed=5&level=3");
      await until(page, (q) => q.scene === "GameMain" && q.stored_level !== null, "the game");
      // Long enough for several skips of a broken level (one each 1.2 s) and a retry.
      await page.waitForTimeout(4000);
      let p = await probe(page);
      assert.equal(p.stored_level, 3, "stored level while failing");
      assert.equal(p.ready, false);
      assert.equal(p.cubes, 0);
      assert.ok(log.some((l) => l.includes("[LevelLoader] 网络加载失败: ")), "the failed fetch is logged");
      failing = false;
      await page.evaluate(() => window.dispatchEvent(new Event("online")));
      p = await until(page, (q) => q.ready && q.cubes > 0, "the level once back online", 5000);
      assert.equal(p.stored_level, 3);
    } finally {
      await context.close();
    }
  });
}

test("the page and the game follow the browser's language: Chinese for zh*, English otherwise", async () => {
  for (const [locale, lang, close, game] of [["zh-CN", "zh-CN", "关闭", "zh"], ["en-US", "en", "Close", "en"]]) {
    const { context, page, log } = await phone(locale);
    try {
      await open(page, "level=3&seed=5", false);
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang, locale);
      await page.waitForFunction(() => document.querySelector("#rank [data-close]").textContent !== "");
      assert.equal(await page.locator("#rank [data-close]").textContent(), close, locale);
      assert.equal(await page.evaluate(() => Module.flyoutHost.language), game);
    } finally {
      if (process.env.FLYOUT_WEB_LOG) console.log(log.join("\n"));
      await context.close();
    }
  }
  // The game's own choice (here from its command line) reaches the page's cards and <html lang>.
  const { context, page } = await phone("zh-CN");
  try {
    await open(page, "level=3&seed=5&lang=en", false);
    await page.waitForFunction(() => document.documentElement.lang === "en");
    await page.waitForFunction(() => document.querySelector("#rank [data-close]").textContent === "Close");
  } finally {
    await context.close();
  }
});
