// The page in Debian's chromium, driven with real touches: it draws a level, a tap on a free cube
// removes it (also a drifting finger on a pixel-ratio-3 phone), a pinch zooms, a code typed on the
// keyboard through the page's hidden input is redeemed, and a level won by taps raises the stored
// level across a reload.
// FLYOUT_WEB_URL is the served site (scripts/web_test.sh serves build-web/site).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { BASE, launch, phone as openPhone, probe, until } from "./page_kit.mjs";

let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const phone = (ratio, locale) => openPhone(browser, ratio, locale);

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

test("a phone on its side gets the whole screen, and the notch's insets reach the game", async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  try {
    // The browser reports the insets through env(); the page's probe reads them like any padding.
    await page.addInitScript(() => {
      document.addEventListener("DOMContentLoaded", () => {
        const s = document.createElement("style");
        s.textContent = "#safe-area { padding: 0 44px 21px 47px !important; }";
        document.head.appendChild(s);
      });
    });
    await open(page, "level=5&seed=5", false);
    const box = await page.locator("#canvas").boundingBox();
    assert.equal(Math.round(box.width), 844, "not a portrait strip");
    assert.equal(Math.round(box.height), 390);
    const p = await until(page, (q) => q.safe && q.safe[3] === 0 && q.safe[0] > 0, "the insets in the game");
    await page.waitForTimeout(500);  // the cubes settle
    if (process.env.FLYOUT_SHOTS) await page.screenshot({ path: process.env.FLYOUT_SHOTS + "/landscape.png" });
    assert.deepEqual(p.pixels, [1688, 780]);
    assert.deepEqual(p.safe, [94, 42, 88, 0]);  // left, bottom, right, top in device pixels
  } finally {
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

// A finger that drifts 6 points between down and up is still a tap at pixel ratio 3 (18 device
// pixels), as it is on the desktop.
test("a tap that drifts 6 points on a pixel-ratio-3 phone still removes the cube", async () => {
  const { context, page } = await phone(3);
  try {
    const p = await open(page, "level=5&seed=5");
    const o = await canvasOrigin(page);
    const [x, y] = p.free[0];
    const cdp = await context.newCDPSession(page);
    const at = (dx) => [{ x: o.x + x + dx, y: o.y + y, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(-3) });
    for (const dx of [-1, 1, 3]) {
      await page.waitForTimeout(20);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(dx) });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const q = await until(page, (q) => q.moves === p.moves - 1 && q.cubes === p.cubes - 1, "the tapped cube gone and one move spent", 10000);
    assert.equal(q.cubes, p.cubes - 1);
  } finally {
    await context.close();
  }
});

for (const level of [5, 1]) {
  test("a two-finger spread enlarges the cluster of level " + level, async () => {
    const { context, page } = await phone();
    try {
      const p = await open(page, "level=" + level + "&seed=5");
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
}

// The text drawn by the node at `path` ("Parent/Name") in the last frame, with its rectangle.
function drawn(p, path) {
  const t = (p.texts || []).find((t) => t[0] === path);
  return t && { text: t[1], x: t[2] + t[4] / 2, y: t[3] + t[5] / 2 };
}

// A phone's keyboard types into the page's hidden input: each field focuses it in its own mode,
// the field shows the typed code, Enter closes the keyboard, and the exchange gives the code's
// goods to the stored record.
test("a code typed through the hidden input is redeemed", async () => {
  const { context, page } = await phone();
  try {
    const p = await open(page, "level=2&seed=5");
    const o = await canvasOrigin(page);
    await page.evaluate(() => history.back());  // in play, back opens the settings
    let q = await until(page, (q) => drawn(q, "CodeField/Placeholder") && drawn(q, "SkipField/Placeholder"), "the settings", 10000);
    await page.waitForTimeout(800);  // the dialog's opening animation
    q = await probe(page);
    const focused = () => page.evaluate(() => {
      const el = document.activeElement;
      return el && { id: el.id, tag: el.tagName, mode: el.getAttribute("inputmode") };
    });
    // The level field asks for a number pad; the code field, tapped next, for letters.
    const level = drawn(q, "SkipField/Placeholder");
    await page.touchscreen.tap(o.x + level.x, o.y + level.y);
    await until(page, (q) => q.editing === "number", "the level field editing", 5000);
    assert.deepEqual(await focused(), { id: "flyout-text", tag: "INPUT", mode: "numeric" });
    const field = drawn(q, "CodeField/Placeholder");
    await page.touchscreen.tap(o.x + field.x, o.y + field.y);
    q = await until(page, (q) => q.editing === "text", "the code field editing", 5000);
    assert.deepEqual(await focused(), { id: "flyout-text", tag: "INPUT", mode: "text" });
    // A composition (an IME) shows in the field only once it ends, and then whole.
    const typed = (q) => ((drawn(q, "CodeField/Text") || {}).text || "").replace("|", "");
    const cdp = await context.newCDPSession(page);
    await cdp.send("Input.imeSetComposition", { text: "fly", selectionStart: 3, selectionEnd: 3 });
    await page.waitForTimeout(300);
    assert.equal(typed(await probe(page)), "", "nothing while composing");
    await cdp.send("Input.insertText", { text: "fly" });
    await until(page, (q) => typed(q) === "fly", "the composed text drawn", 5000);
    await page.keyboard.type("out2026");
    q = await until(page, (q) => typed(q) === "flyout2026", "the typed code drawn", 5000);
    await page.keyboard.press("Enter");
    q = await until(page, (q) => q.editing === null, "the edit ended", 5000);
    assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), "flyout-text", "the keyboard closed");
    const before = p.stored_stock;
    const button = drawn(q, "BtnExchange/Label");
    await page.touchscreen.tap(o.x + button.x, o.y + button.y);
    q = await until(page, (q) => q.stored_stock && q.stored_stock.bomb === before.bomb + 3 && q.stored_stock.light === before.light + 3, "the code's goods stored", 10000);
    assert.equal(q.stored_stock.magic, before.magic);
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

// The address's options as the command line takes them: play-levels ends the bot's run after that
// many levels, and a value the game cannot take is said on the page instead of a blank one.
test("play-levels in the address ends the bot's run after that many levels", async () => {
  const { context, page } = await phone();
  try {
    await page.goto(BASE + "index.html?sw=0&seed=5&level=1&autoplay=1&play-levels=2");
    await page.waitForFunction(() => globalThis.Module && Module.flyoutResult, null, { timeout: 120000 });
    const lines = (await page.evaluate(() => Module.flyoutResult)).split("\n").map((l) => JSON.parse(l));
    assert.deepEqual(lines.map((l) => [l.level, l.result]), [[1, "win"], [2, "win"]]);
  } finally {
    await context.close();
  }
});

for (const [query, says] of [["play-levels=0", "--play-levels needs a number of levels"],
                             ["play-levels=many", "--play-levels needs a number of levels"],
                             ["level=abc", "--level needs a level number"],
                             ["size=12", "--size needs WIDTHxHEIGHT"]]) {
  test("a bad value in the address (" + query + ") is said on the page", async () => {
    const { context, page } = await phone();
    try {
      await page.goto(BASE + "index.html?sw=0&" + query);
      const error = page.locator("#error");
      await error.waitFor({ state: "visible", timeout: 30000 });
      assert.ok((await error.textContent()).includes(says), "the page says: " + (await error.textContent()));
    } finally {
      await context.close();
    }
  });
}

test("the page and the game follow the browser's language: Chinese for zh*, English otherwise", async () => {
  for (const [locale, lang, close, game] of [["zh-CN", "zh-CN", "关闭", "zh"], ["en-US", "en", "Close", "en"]]) {
    const { context, page, log } = await phone(2, locale);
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
  const { context, page } = await phone(2, "zh-CN");
  try {
    await open(page, "level=3&seed=5&lang=en", false);
    await page.waitForFunction(() => document.documentElement.lang === "en");
    await page.waitForFunction(() => document.querySelector("#rank [data-close]").textContent === "Close");
  } finally {
    await context.close();
  }
});
