// The browser build's tests: the site in build/web played in headless Chromium (Debian's) through
// puppeteer-core, as a phone would: a 390 x 844 screen at device pixel ratio 3 with touch. The
// steps run in order in one browser profile, since the later ones use what the earlier left
// (the bot's progress, the offline copy). Prints a line a test, the budget figures, and
// "N passed, N failed"; exits non-zero when any failed.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { decode } = require("./png");
const server = require("./server");

const SITE = path.resolve(__dirname, "../../build/web");
// HB_WEB_SHOTS=DIR also writes a frame of the bot's play and the shop there (the README's pictures).
const SHOTS = process.env.HB_WEB_SHOTS;
const SHOTS_PLAY_FRAME = Number(process.env.HB_WEB_SHOTS_FRAME || 70);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SITE_FILES = ["index.html", "hangblade.js", "hangblade.wasm", "hangblade.data", "manifest.webmanifest", "sw.js",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png", "icons/icon-180.png"];

function chromiumPath() {
  if (process.env.HB_CHROMIUM) return process.env.HB_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* try the next name */ }
  }
  throw new Error("no chromium on PATH (set HB_CHROMIUM)");
}

async function launch(profile) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--no-first-run", "--hide-scrollbars",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  // Chromium will not start as root with its sandbox; people running this are not root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    protocolTimeout: 240000 });
}

// A page that records what the game says: console errors, uncaught exceptions, failed requests,
// and every line it prints.
async function openPage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.problems = [];
  page.lines = [];
  page.on("console", (m) => {
    page.lines.push(m.text());
    if (m.type() === "error") page.problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => page.problems.push("uncaught: " + e.message));
  page.on("requestfailed", (r) => {
    if (!page.offline) page.problems.push("request failed: " + r.url() + " " + (r.failure() || {}).errorText);
  });
  return page;
}

async function waitFor(page, test, seconds, what) {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 100 });
  } catch (e) {
    throw new Error(`${what} did not happen within ${seconds} s` + (page.problems.length ? ": " + page.problems.join("; ") : ""));
  }
}

const firstFrame = (page, seconds = 30) => waitFor(page, "window.Module && Module.hbFirstFrameAt !== undefined", seconds, "the first frame");
const summary = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._hb_web_summary())));
const frames = (page) => page.evaluate(() => Module.hbState.frames);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Pixels of the page's screenshot: how many distinct colours (coarsely), and the mean colour of a
// band of rows (fractions of the height).
async function look(page) {
  const shot = decode(await page.screenshot({ type: "png" }));
  const colours = new Set();
  for (let i = 0; i < shot.pixels.length; i += 4 * 97)
    colours.add((shot.pixels[i] >> 4) << 8 | (shot.pixels[i + 1] >> 4) << 4 | (shot.pixels[i + 2] >> 4));
  const band = (from, to) => {
    const sum = [0, 0, 0];
    let n = 0;
    for (let y = Math.floor(shot.height * from); y < Math.floor(shot.height * to); y += 3)
      for (let x = 0; x < shot.width; x += 3) {
        const i = (y * shot.width + x) * 4;
        for (let k = 0; k < 3; ++k) sum[k] += shot.pixels[i + k];
        ++n;
      }
    return sum.map((s) => s / n);
  };
  return { width: shot.width, height: shot.height, colours: colours.size, band };
}

async function touchDrag(page, from, to, steps) {
  const cdp = await page.target().createCDPSession();
  const point = (p) => [{ x: p[0], y: p[1], id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
    await sleep(30);
  }
  return cdp;
}

// The page's visibility as the browser would report it on a tab switch or a screen turned off.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function main() {
  if (!fs.existsSync(path.join(SITE, "hangblade.wasm"))) throw new Error(`no site in ${SITE}: run scripts/web first`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hangblade-chromium-"));
  let site = await server.start(SITE);
  const browser = await launch(profile);
  const results = [], figures = {};
  let page = null, botSummary = null;

  const tests = [
    ["the first visit loads with no console error and draws the lobby at 3x", async () => {
      page = await openPage(browser);
      site.bytesSent = 0;
      await page.goto(site.url, { waitUntil: "load" });
      await firstFrame(page);
      figures.firstFrameMs = await page.evaluate(() => Module.hbFirstFrameAt);
      await sleep(1500);
      figures.coldBytes = site.bytesSent;
      const s = await summary(page);
      if (s.screen !== "Lobby") throw new Error(`the screen is ${s.screen}, not the lobby`);
      const size = await page.evaluate(() => [canvas.width, canvas.height]);
      if (size[0] !== 1170 || size[1] !== 2532) throw new Error(`the canvas is ${size} pixels, not 1170 x 2532`);
      const l = await look(page);
      const sky = l.band(0.02, 0.2);
      if (l.colours < 40) throw new Error(`only ${l.colours} colours on the screen: nothing much is drawn`);
      if (!(sky[2] > sky[0] + 30)) throw new Error(`the top of the screen is not sky blue (${sky.map(Math.round)})`);
      if (page.problems.length) throw new Error(page.problems.join("; "));
    }],
    ["a touch drag starts the level and moves the hero", async () => {
      const before = await summary(page);
      const cdp = await touchDrag(page, [195, 560], [195, 300], 40);
      await sleep(400);
      const during = await summary(page);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await sleep(500);
      if (during.screen !== "InGame") throw new Error(`the screen is ${during.screen} while dragging, not InGame`);
      // The browser lets sound start only after a touch: the first one resumed it.
      const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      if (sound !== "running") throw new Error(`the sound is ${sound} after the touch`);
      const moved = Math.hypot(...during.heroPosition.map((v, i) => v - before.heroPosition[i]));
      if (!(moved > 0.5)) throw new Error(`the hero moved ${moved.toFixed(2)} m`);
      if (page.problems.length) throw new Error(page.problems.join("; "));
    }],
    ["hiding the page pauses and saves; showing it resumes", async () => {
      const saves = await page.evaluate(() => Module.hbSaves || 0);
      await setHidden(page, true);
      const at = await frames(page);
      await sleep(700);
      const state = await page.evaluate(() => Module.hbState);
      if (!state.paused) throw new Error("the game did not pause");
      if (state.frames !== at) throw new Error(`${state.frames - at} frames ran while hidden`);
      await waitFor(page, `(Module.hbSaves || 0) > ${saves}`, 5, "a save to IndexedDB");
      await setHidden(page, false);
      await waitFor(page, `!Module.hbState.paused && Module.hbState.frames > ${at + 3}`, 15, "the game resuming");
    }],
    ["?autoplay&levels=1: the bot wins level 1", async () => {
      await page.close();
      page = await openPage(browser, { ...PHONE, deviceScaleFactor: 1 });
      await page.goto(site.url + "?autoplay&levels=1", { waitUntil: "load" });
      await firstFrame(page);
      if (SHOTS) {  // a frame of the bot's play for the README
        await waitFor(page, `Module.hbState.frames > ${SHOTS_PLAY_FRAME}`, 120, "the bot's play");
        await page.screenshot({ path: path.join(SHOTS, "screenshot-web-play.png") });
      }
      await waitFor(page, "Module.hbExitCode !== undefined", 200, "the bot's end");
      const line = page.lines.find((l) => /^level 1 .*: (won|lost)/.test(l));
      const code = await page.evaluate(() => Module.hbExitCode);
      if (!line || code !== 0) throw new Error(`the bot did not win: ${line || "no level line"} (exit ${code})`);
      figures.botLine = line;
      figures.vibrations = await page.evaluate(() => Module.hbVibrations || 0);
      botSummary = await summary(page);
      if (page.problems.length) throw new Error(page.problems.join("; "));
    }],
    ["a reload after the win shows the balance and the next level", async () => {
      await page.goto(site.url, { waitUntil: "load" });
      await firstFrame(page);
      const s = await summary(page);
      if (s.currentLevel !== botSummary.currentLevel || s.currentLevel < 1)
        throw new Error(`level ${s.currentLevel} after the reload, ${botSummary.currentLevel} before`);
      if (s.balance !== botSummary.balance || s.balance <= 0)
        throw new Error(`balance ${s.balance} after the reload, ${botSummary.balance} before`);
      if (SHOTS) {  // the shop, opened by a tap on its button, for the README
        const cdp = await page.target().createCDPSession();
        for (const type of ["touchStart", "touchEnd"]) {
          await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: 324, y: 106, id: 2 }] });
          await sleep(300);
        }
        await sleep(1500);
        await page.screenshot({ path: path.join(SHOTS, "screenshot-web-shop.png") });
      }
    }],
    ["storage the browser refuses shows a warning and the game plays on", async () => {
      const context = await browser.createBrowserContext();
      const p = await openPage(context);
      await p.evaluateOnNewDocument(() => {
        indexedDB.open = () => { throw new DOMException("refused", "SecurityError"); };
      });
      await p.goto(site.url, { waitUntil: "load" });
      await firstFrame(p);
      const warning = await p.evaluate(() => getComputedStyle(notice).display !== "none" && notice.textContent);
      if (!warning || !/cannot be kept/.test(warning)) throw new Error("no warning on the page");
      const s = await summary(p);
      if (s.screen !== "Lobby") throw new Error(`the screen is ${s.screen}`);
      await context.close();
    }],
    ["a desktop window letterboxes the portrait screen to 9:16, and the mouse is the finger", async () => {
      const context = await browser.createBrowserContext();
      const p = await openPage(context, { width: 1280, height: 720, deviceScaleFactor: 1 });
      await p.goto(site.url, { waitUntil: "load" });
      await firstFrame(p);
      const box = await p.evaluate(() => { const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, canvas.width, canvas.height]; });
      if (Math.abs(box[2] - 405) > 1 || box[3] !== 720 || Math.abs(box[0] - 437.5) > 1) throw new Error(`the canvas is at ${box}`);
      if (box[4] !== Math.round(box[2]) || box[5] !== 720) throw new Error(`the drawing is ${box[4]} x ${box[5]}`);
      const before = await summary(p);
      await p.mouse.move(640, 470);
      await p.mouse.down();
      for (let i = 1; i <= 10; ++i) { await p.mouse.move(640, 470 - 20 * i); await sleep(40); }
      await sleep(300);
      const during = await summary(p);
      await p.mouse.up();
      if (during.screen !== "InGame") throw new Error(`a mouse drag left the screen at ${during.screen}`);
      const moved = Math.hypot(...during.heroPosition.map((v, i) => v - before.heroPosition[i]));
      if (!(moved > 0.5)) throw new Error(`the hero moved ${moved.toFixed(2)} m under the mouse`);
      await context.close();
    }],
    ["a browser without WebGL 2, or refusing its context, gets a message instead of the game", async () => {
      const cases = [  // [what the browser lacks, how it is taken away]
        ["the API", () => { delete window.WebGL2RenderingContext; }],
        ["the context", () => {
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : get.call(this, kind, ...rest);
          };
        }],
      ];
      for (const [lacking, takeAway] of cases) {
        const context = await browser.createBrowserContext();
        const p = await openPage(context);
        await p.evaluateOnNewDocument(takeAway);
        await p.goto(site.url, { waitUntil: "load" });
        try {
          await waitFor(p, "getComputedStyle(problem).display !== 'none'", 20, `a message without ${lacking}`);
          const text = await p.evaluate(() => problem.textContent);
          if (!/WebGL 2 is needed/.test(text)) throw new Error(`without ${lacking} the page says "${text}"`);
        } finally {
          await context.close();
        }
      }
    }],
    ["the second load with the network cut still starts", async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor(page, "navigator.serviceWorker.controller !== null", 10, "the offline copy taking over");
      await new Promise((r) => { site.closeAllConnections(); site.close(r); });
      page.offline = true;
      await page.reload({ waitUntil: "load" });
      await firstFrame(page);
      const s = await summary(page);
      if (s.currentLevel !== botSummary.currentLevel) throw new Error(`level ${s.currentLevel} offline`);
    }],
  ];

  for (const [name, run] of tests) {
    const started = Date.now();
    try {
      await run();
      results.push(true);
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      results.push(false);
      console.log(`not ok - ${name}: ${e.message}`);
    }
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });

  const gzip = server.siteGzipBytes(SITE, SITE_FILES);
  console.log(`budget: the site is ${(gzip / 1e6).toFixed(2)} MB gzipped (at most 2.5)` +
              (figures.coldBytes ? `; the first visit downloaded ${(figures.coldBytes / 1e6).toFixed(2)} MB` : ""));
  if (figures.firstFrameMs !== undefined)
    console.log(`budget: first frame drawn ${(figures.firstFrameMs / 1000).toFixed(2)} s after the page began (at most 3)`);
  if (figures.botLine) console.log(`bot in the browser: ${figures.botLine} (${figures.vibrations} vibrations asked for)`);
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

main().catch((e) => {
  console.log(`not ok - the browser tests could not run: ${e.stack || e}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
