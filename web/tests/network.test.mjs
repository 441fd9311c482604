// The page when the network or the browser's storage fails: the level packs kept for offline
// play, files that fail to fetch (offline, an error answer, a body cut short, a slow answer),
// and an IndexedDB connection that closes or a database without its store.
// FLYOUT_WEB_URL is the served site (scripts/web_test.sh serves build-web/site).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { BASE, launch, phone as openPhone, probe, until } from "./page_kit.mjs";

const NO_NETWORK = "网络异常，正在重新加载关卡…";
const NO_STORAGE = "本地存储不可用，进度暂存于内存和云端";
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const phone = (ratio, locale) => openPhone(browser, ratio, locale);

// Wins the level on the board by tapping free cubes until the stored level moves on.
async function winByTaps(page, onTap = async () => {}) {
  let p = await until(page, (q) => q.ready && q.free && q.free.length > 0, "a level ready with a free cube in view");
  const level = p.stored_level;
  const box = await page.locator("#canvas").boundingBox();
  for (let taps = 0; taps < 40; ++taps) {
    const [x, y] = p.free[0];
    await page.touchscreen.tap(box.x + x, box.y + y);
    await onTap(taps);
    const before = p.cubes;
    p = await until(page, (q) => q.cubes < before || q.stored_level === level + 1, "a cube gone", 10000);
    if (p.stored_level === level + 1) return p;
    const seen = p.frames;
    p = await until(page, (q) => q.stored_level === level + 1 || (q.ready && q.free_frame > seen && q.free.length > 0), "the next free cube", 10000);
    if (p.stored_level === level + 1) return p;
  }
  throw new Error("level " + level + " not won in 40 taps");
}

// Every text the page's toast shows, in order.
async function watchToasts(page) {
  await page.addInitScript(() => {
    window.flyoutToasts = [];
    document.addEventListener("DOMContentLoaded", () => {
      const t = document.getElementById("toast");
      new MutationObserver(() => { if (t.classList.contains("shown")) window.flyoutToasts.push(t.textContent); })
        .observe(t, { attributes: true, childList: true, characterData: true, subtree: true });
    });
  });
}

test("once the game has started, every level pack is kept and later levels play offline", async () => {
  const { context, page, log } = await phone();
  try {
    await page.goto(BASE + "index.html?seed=5");
    await until(page, (q) => q.ready && q.stored_level === 1, "level 1");
    await page.waitForFunction(() => window.flyoutOffline, null, { timeout: 60000 });
    const kept = await page.evaluate(() => window.flyoutOffline);
    assert.equal(kept.failed, 0, JSON.stringify(kept));
    assert.ok(kept.total > 800, "every level pack listed: " + kept.total);
    await context.setOffline(true);
    // Truly offline: a file that was never kept does not come.
    const source = await page.evaluate(() => fetch("assets/Levels/Level40.json").then((r) => r.status, () => "failed"));
    assert.notEqual(source, 200);

    // The page opened again offline plays the next level and one far ahead, from the cache.
    for (const level of [2, 40]) {
      await page.goto(BASE + "index.html?seed=5&level=" + level);
      const p = await until(page, (q) => q.ready && q.cubes > 0, "level " + level + " from the cache offline");
      assert.equal(p.stored_level, level);
    }
    assert.ok(!log.some((l) => l.includes("[LevelLoader] 网络加载失败")), log.filter((l) => l.includes("[LevelLoader]")).join("\n"));
  } finally {
    await context.close();
  }
});

// The level's file fails in ways a phone's network does: the level stays the player's, nothing
// is stored, the board waits, the player is told, and the level loads once the file comes.
for (const [name, fail, told] of [
  ["no network", (route) => route.abort("internetdisconnected"), "[WebAssets] could not fetch assets/Levels/Level3."],
  ["an error answer", (route) => route.fulfill({ status: 503, body: "busy" }), "the server answered 503"],
  ["a body cut short", async (route) => {
    const r = await route.fetch();
    const body = await r.body();
    await route.fulfill({ status: 200, headers: { "content-type": "application/octet-stream", "content-length": String(body.length) }, body: body.subarray(0, body.length >> 1) });
  }, "[WebAssets] could not fetch assets/Levels/Level3."],
  ["an answer slower than the wait", async (route) => {
    await new Promise((done) => setTimeout(done, 12000));
    await route.continue().catch(() => {});
  }, "[WebAssets] could not fetch assets/Levels/Level3.lvl: no answer in time"],
  ["a not-found answer for the packed form, then an error for the source", async (route) => {
    if (route.request().url().endsWith(".lvl")) return route.fulfill({ status: 404, body: "" });
    return route.fulfill({ status: 500, body: "oops" });
  }, "[WebAssets] could not fetch assets/Levels/Level3.json: the server answered 500"],
]) {
  test("a level file that fails (" + name + ") is waited for, told and loaded later", async () => {
    const { context, page, log } = await phone();
    try {
      let failing = true;
      await page.route("**/assets/Levels/Level3.*", (route) => (failing ? fail(route) : route.continue()));
      await page.goto(BASE + "index.html?sw=0&seed=5&level=3");
      await until(page, (q) => q.scene === "GameMain" && q.stored_level !== null, "the game");
      await page.waitForTimeout(4000);
      let p = await probe(page);
      assert.equal(p.stored_level, 3, "stored level while failing");
      assert.equal(p.ready, false);
      assert.equal(p.cubes, 0);
      await until(page, () => log.some((l) => l.includes("[LevelLoader] 网络加载失败: ")), "the failed fetch told", 15000);
      assert.ok(log.some((l) => l.includes(told)), "why: " + log.filter((l) => l.includes("[WebAssets]")).join("\n"));
      assert.ok(!log.some((l) => l.includes("JSON 解析失败")), "nothing cut short is read as a level");
      failing = false;
      await page.evaluate(() => window.dispatchEvent(new Event("online")));
      p = await until(page, (q) => q.ready && q.cubes > 0, "the level once the file comes", 20000);
      assert.equal(p.stored_level, 3);
    } finally {
      if (process.env.FLYOUT_WEB_LOG) console.log(log.join("\n"));
      await context.close();
    }
  });
}

test("notes that cannot be fetched are told and asked again; the level plays on and is stored once", async () => {
  const { context, page, log } = await phone();
  try {
    let failing = true, arrived = 0;
    await page.route("**/assets/Notes/**", (route) => (failing ? route.abort("internetdisconnected") : route.continue()));
    page.on("requestfinished", (r) => { if (r.url().includes("/assets/Notes/")) arrived++; });
    await page.goto(BASE + "index.html?sw=0&seed=5");
    const p = await winByTaps(page, async (taps) => {
      if (taps === 1) failing = false;  // back online after two notes
    });
    assert.equal(p.stored_level, 2);
    assert.ok(log.some((l) => l.includes("[WebAssets] could not fetch assets/Notes/")), "the failed note is told");
    assert.ok(arrived > 0, "notes asked again once the network is back");
    await page.waitForTimeout(1500);
    assert.equal((await probe(page)).stored_level, 2, "one level won, one level stored");
  } finally {
    await context.close();
  }
});

// Site data cleared while playing: the connection closes under the game.
async function clearSiteData(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Storage.clearDataForOrigin", { origin: new URL(BASE).origin, storageTypes: "indexeddb" });
}

test("a level won after the site data was cleared is written again and survives a reload", async () => {
  const { context, page, log } = await phone();
  try {
    await page.goto(BASE + "index.html?sw=0&seed=5");
    await until(page, (q) => q.ready && q.stored_level === 1, "level 1");
    await clearSiteData(context, page);
    await page.waitForTimeout(300);
    await winByTaps(page);
    await page.waitForTimeout(1000);
    await page.reload();
    const r = await until(page, (q) => q.scene === "GameMain" && q.stored_level !== null, "the game after a reload");
    assert.equal(r.stored_level, 2, log.filter((l) => l.includes("[Prefs]")).join("\n"));
  } finally {
    await context.close();
  }
});

test("a database that cannot be opened again is told once, and play goes on from memory", async () => {
  const { context, page, log } = await phone();
  try {
    await watchToasts(page);
    await page.goto(BASE + "index.html?sw=0&seed=5");
    await until(page, (q) => q.ready && q.stored_level === 1, "level 1");
    await page.evaluate(() => { indexedDB.open = () => { throw new Error("the browser refuses storage"); }; });
    await clearSiteData(context, page);
    await page.waitForTimeout(300);
    const p = await winByTaps(page);
    assert.equal(p.stored_level, 2, "the record in memory moved on");
    await page.waitForTimeout(500);
    const toasts = await page.evaluate(() => window.flyoutToasts);
    assert.deepEqual(toasts.filter((t) => t === NO_STORAGE), [NO_STORAGE], "told once: " + JSON.stringify(toasts));
    assert.ok(log.some((l) => l.includes("[Prefs] could not write IndexedDB flyout/prefs/")), "a failed store is not reported as written");
  } finally {
    await context.close();
  }
});

test("databases of the page's names without their stores are upgraded and the game starts", async () => {
  const { context, page, log } = await phone();
  try {
    // A page of the site that runs no game makes the two databases, empty.
    await page.route("**/flyout.js", (route) => route.fulfill({ status: 200, contentType: "text/javascript", body: "" }));
    await page.goto(BASE + "index.html?sw=0");
    await page.evaluate(() => Promise.all(["flyout", "flyout-host"].map((name) => new Promise((done, fail) => {
      const open = indexedDB.open(name, 1);
      open.onsuccess = () => { open.result.close(); done(); };
      open.onerror = () => fail(open.error);
    }))));
    await page.unroute("**/flyout.js");
    await page.goto(BASE + "index.html?sw=0&seed=5");
    await until(page, (q) => q.ready && q.stored_level === 1, "level 1 on the upgraded database");
    await winByTaps(page);
    await page.waitForTimeout(1000);
    await page.reload();
    const r = await until(page, (q) => q.scene === "GameMain" && q.stored_level !== null, "the game after a reload");
    assert.equal(r.stored_level, 2, log.filter((l) => l.includes("[Prefs]") || l.includes("[Storage]")).join("\n"));
  } finally {
    await context.close();
  }
});

// The preloaded package (the interface atlas, the fonts, the templates) that cannot be fetched:
// the page says so instead of staying on its loading line.
test("a package that cannot be fetched is told on the page", async () => {
  const { context, page } = await phone();
  try {
    await page.route("**/flyout.data", (route) => route.fulfill({ status: 503, body: "busy" }));
    await page.goto(BASE + "index.html?sw=0&seed=5");
    await page.waitForFunction(() => document.getElementById("status")?.textContent.includes("网络异常"), null, { timeout: 60000 });
  } finally {
    await context.close();
  }
});
