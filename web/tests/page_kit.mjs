// What the page tests share: the served site, Debian's chromium, a phone, and the game's probe.
// FLYOUT_WEB_URL is the served site (scripts/web_test.sh serves build-web/site).
import { chromium } from "playwright-core";

export const BASE = process.env.FLYOUT_WEB_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.FLYOUT_CHROMIUM || "/usr/bin/chromium";

export function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
  });
}

// A phone: 390 x 844 CSS pixels at devicePixelRatio 2 (or `ratio`), with touch, in `locale`.
export async function phone(browser, ratio = 2, locale) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true, locale });
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  return { context, page, log };
}

export async function probe(page) {
  return JSON.parse(await page.evaluate(() => (globalThis.Module && Module.calledRun ? UTF8ToString(Module._flyout_probe()) : "{}")));
}

// Waits for the probe to satisfy `ok`, asking again each 100 ms (a probe asks the next frame for
// the free cubes).
export async function until(page, ok, what, ms = 30000) {
  const end = Date.now() + ms;
  let p = {};
  while (Date.now() < end) {
    p = await probe(page);
    if (ok(p)) return p;
    await page.waitForTimeout(100);
  }
  throw new Error("timed out waiting for " + what + "; last probe " + JSON.stringify(p).slice(0, 400));
}
