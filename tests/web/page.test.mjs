// The web build in Debian's chromium, the way a phone sees it: the page loads
// under its Content-Security-Policy, draws its first frame, takes a tap, plays
// a replay like the native program does, and starts again with the server gone.
//
//   node --test tests/web/page.test.mjs     (./dev test runs it)
// SCOOP_SITE: the built site (default build-web/site); SCOOP_BIN: the native
// program, for the replay comparison (default build/scoop).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.SCOOP_SITE || path.join(root, 'build-web', 'site');
const nativeBin = process.env.SCOOP_BIN || path.join(root, 'build', 'scoop');
const replayFile = path.join(here, 'replay.jsonl');
const rowFile = path.join(root, 'tests', 'e2e', 'replays', 'row.jsonl');
// The row includes each scene's own replay, fetched from beside it.
const replaysDir = path.dirname(rowFile);
const routes = Object.fromEntries(fs.readdirSync(replaysDir).filter((f) => f.endsWith('.jsonl'))
  .map((f) => ['/test/' + f, path.join(replaysDir, f)]));
routes['/test/replay.jsonl'] = replayFile;
const shotFile = path.join(path.dirname(site), 'browser-test.png');

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const n of names) if (dir && fs.existsSync(path.join(dir, n))) return path.join(dir, n);
  return null;
}
const chromium = onPath(['chromium', 'chromium-browser']);
const why = !chromium ? 'no chromium on PATH (apt-get install chromium)'
  : !fs.existsSync(path.join(site, 'index.html')) ? 'no web build in ' + site + ' (./dev web)' : null;
if (why) console.log('browser test skipped: ' + why);

let browser, server, url;
const served = [];  // every path the server was asked for
before(async () => {
  if (why) return;
  const { chromium: driver } = await import('playwright-core');
  ({ server, url } = await serve(site, { routes, log: served }));
  browser = await driver.launch({
    executablePath: chromium,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
           '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A phone-shaped page, and everything the page says that a test should hear.
async function phonePage() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                              hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || /Content Security Policy/i.test(m.text())) problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  return { context, page, problems };
}
const firstFrame = (page) => page.waitForFunction(() => window.scoopFirstFrameMs !== null, null, { timeout: 15000 })
  .then(() => page.evaluate(() => window.scoopFirstFrameMs));

test('first visit: drawn, a tap reaches the game, then it starts offline', { skip: why || false }, async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(url);
  // The time is reported, not asserted: machines differ, and timings belong to measurements.
  const ms = await firstFrame(page);
  console.log(`first frame drawn ${Math.round(ms)} ms after navigation`);
  // Then a frame with every picture in place, and the loading cone gives way to it.
  await page.waitForFunction(() => window.scoopFirstArtFrameMs !== null, null, { timeout: 15000 });
  const art = await page.evaluate(() => window.scoopFirstArtFrameMs);
  console.log(`first frame with its art drawn ${Math.round(art)} ms after navigation`);
  assert.ok(art >= ms);
  assert.equal(await page.evaluate(() => document.getElementById('loading')), null);

  // A player's tap in the middle of the screen, where the 2:3 view is.
  await page.touchscreen.tap(195, 422);
  await page.waitForFunction(() => window.scoopTrace.some((l) => l.kind === 'log' && /first touch/.test(l.text)),
                             null, { timeout: 5000 });
  const touch = await page.evaluate(() => window.scoopTrace.find((l) => /first touch/.test(l.text ?? '')).text);
  assert.match(touch, /at 390, 844 px/);  // CSS pixels x2, counted from the bottom
  const trace = await page.evaluate(() => window.scoopTrace);
  assert.equal(trace[0].kind, 'scene');
  assert.equal(trace[0].index, 0);
  await page.screenshot({ path: shotFile });

  // Offline: once the worker holds this build, the page starts without the server.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  // The first scene's pictures as this screen drew them, kept for the next visit.
  await page.evaluate(async () => {
    const kept = () => caches.keys()
      .then((keys) => Promise.all(keys.map((k) => caches.open(k).then((c) => c.keys()))))
      .then((lists) => lists.flat().some((r) => new URL(r.url).pathname.includes('/bitmaps/')));
    while (!(await kept())) await new Promise((r) => setTimeout(r, 50));
  });
  // The art comes inside the packs, and the worker kept the wasm and the packs
  // the page had fetched instead of fetching them again.
  const asked = (file) => served.filter((p) => p === '/' + file).length;
  assert.deepEqual([asked('scoop.wasm'), asked('scoop.pack'), asked('scoop-art.pack')], [1, 1, 1]);
  assert.deepEqual(served.filter((p) => p.endsWith('.svg') && !p.startsWith('/icons/')), []);
  await new Promise((r) => server.close(r));
  try {
    await offlineStart(page, problems);
  } finally {
    await context.close();
    ({ server } = await serve(site, { port: Number(new URL(url).port), routes }));
  }
});

async function offlineStart(page, problems) {
  // The first visit timed the kept PNGs against the SVGs (drawing them again), and kept
  // the PNGs only where they were the quicker (by its measure: under twice the SVGs' time).
  const times = await page.evaluate(() => window.scoopKeptTimes);
  console.log(`kept bitmaps read back in ${Math.round(times.png)} ms, their SVGs drawn in ${Math.round(times.svg)} ms`);
  await page.reload();
  const again = await firstFrame(page);
  console.log(`offline: first frame drawn ${Math.round(again)} ms after navigation`);
  assert.deepEqual(problems, []);
  // Drawn from the bitmaps the first visit kept, not from SVGs decoded again, where they were the quicker.
  const keptUsed = await page.evaluate(() => window.scoopKeptPictures) > 0;
  assert.equal(keptUsed, times.png < 2 * times.svg, 'kept bitmaps used: ' + keptUsed);
  // Where the browser routes requests itself, the page came from the cache without the worker.
  const source = await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerFinalSourceType);
  if (source !== undefined) assert.equal(source, 'cache');
  const network = await page.evaluate(() => fetch('no-such-file-' + Date.now()).then(() => 'up', () => 'down'));
  assert.equal(network, 'down');  // so the page really came from the worker's cache
}

const noNative = !fs.existsSync(nativeBin) && 'no native build at ' + nativeBin;
test('?replay= plays a replay like the native program', { skip: why || noNative || false }, async () => {
  const seconds = 2;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scoop-web-'));
  const nativeTrace = path.join(dir, 'native.jsonl');
  execFileSync(nativeBin, ['--headless', '--replay', replayFile, '--max-seconds', String(seconds),
                           '--trace', nativeTrace], { stdio: 'ignore' });
  const native = fs.readFileSync(nativeTrace, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
  fs.rmSync(dir, { recursive: true, force: true });

  const { context, page, problems } = await phonePage();
  await page.goto(url + '?replay=test/replay.jsonl');
  await firstFrame(page);
  await page.waitForFunction((frames) => window.scoopFrames > frames, seconds * 60, { timeout: 20000 });
  // Same frames, same times, same effects. Log lines may differ by backend (the
  // web draws, so it reads the sprite catalogue, which headless never does),
  // except the replay's own, which show that the replay was read at all.
  const effects = (lines) =>
    lines.filter((l) => l.t < seconds - 1e-6 && (l.kind !== 'log' || l.text.startsWith('replay ')));
  assert.ok(effects(native).some((l) => l.kind === 'log'), 'the replay fixture should make the program log a line');
  const web = await page.evaluate(() => window.scoopTrace);
  assert.deepEqual(effects(web), effects(native));
  assert.deepEqual(problems, []);
  await context.close();
});

// The page's rules allow no string evaluation: the wait takes its values as arguments.
const traceHas = (page, kind, name, timeout) =>
  page.waitForFunction(([k, n]) => window.scoopTrace.some((l) => l.kind === k && (n === null || l.name === n)),
                       [kind, name], { timeout });
const framesGoOn = async (page) => {
  const before = await page.evaluate(() => window.scoopFrames);
  await page.waitForFunction((n) => window.scoopFrames > n + 10, before, { timeout: 5000 });
};

test('on a phone: the back key at the first frame stays, the fridge over its outlines completes with the banner up',
     { skip: why || false }, async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(url + '?replay=test/phone.jsonl');
  await firstFrame(page);
  const here = page.url();
  await page.goBack();  // before any touch: the page's own history entry takes it
  assert.equal(page.url(), here);
  await framesGoOn(page);
  // The replay: releases a little short of each place, over its outline; the arrow at its centre.
  await traceHas(page, 'scene', 'blender', 60000);
  const trace = await page.evaluate(() => window.scoopTrace);
  const banner = trace.find((l) => l.kind === 'ad' && l.format === 'banner' && l.action === 'loaded');
  const blender = trace.find((l) => l.kind === 'scene' && l.name === 'blender');
  assert.ok(banner && banner.t < blender.t, 'the banner is up before the arrow is pressed');
  assert.equal(trace.filter((l) => l.kind === 'particles' && l.name === 'flower_partical').length, 6);
  assert.ok(!trace.some((l) => l.kind === 'quit'));
  assert.equal(await page.evaluate(() => window.scoopExitCode), null);
  assert.deepEqual(problems, []);
  await context.close();
});

test('on a phone: quit shows a goodbye, never a frozen page, and a tap brings the menu back', { skip: why || false },
     async () => {
  const { context, page, problems } = await phonePage();
  // A player who has rated the game already: the back key opens the exit panel.
  await context.addInitScript(() => localStorage.setItem('scoop-kitchen/prefs', '{"sounds":1,"RateUs":1}'));
  await page.goto(url);
  await firstFrame(page);
  await traceHas(page, 'scene', 'scene1', 15000);
  await page.touchscreen.tap(195, 40);  // the margin above the play area: no control there
  await page.goBack();
  await page.waitForTimeout(300);
  // The quit button, 1.4 units under the middle: 585 CSS px show the 10 units.
  await page.touchscreen.tap(195, 422 + 1.4 * 58.5);
  await traceHas(page, 'quit', null, 5000);
  await page.waitForSelector('#bye', { state: 'visible', timeout: 5000 });
  await framesGoOn(page);
  assert.equal(await page.evaluate(() => window.scoopExitCode), null);
  const menus = () => page.evaluate(() => window.scoopTrace.filter((l) => l.kind === 'scene' && l.name === 'scene1').length);
  const before = await menus();
  await page.touchscreen.tap(195, 422);
  await page.waitForSelector('#bye', { state: 'hidden', timeout: 5000 });
  await page.waitForFunction((n) => window.scoopTrace.filter((l) => l.kind === 'scene' && l.name === 'scene1').length > n,
                             before, { timeout: 5000 });
  assert.deepEqual(problems, []);
  await context.close();
});

test('the canvas stays within 2 pixels per CSS pixel, and a phone held sideways is asked to turn',
     { skip: why || false }, async () => {
  const canvasSize = (page) => page.evaluate(() => {
    const c = document.getElementById('game');
    return [c.width, c.height];
  });
  const sharp = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
  const page = await sharp.newPage();
  await page.goto(url);
  await firstFrame(page);
  assert.deepEqual(await canvasSize(page), [780, 1688]);  // not 1170 x 2532
  assert.equal(await page.isVisible('#turn'), false);
  await sharp.close();

  const sideways = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                              hasTouch: true, isMobile: true });
  const turned = await sideways.newPage();
  await turned.goto(url);
  await firstFrame(turned);
  assert.equal(await turned.isVisible('#turn'), true);
  await sideways.close();
});

// The colour the canvas shows at a point of the world (the camera at the origin).
function canvasPixel(page, wx, wy) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('game');
    const aspect = 2 / 3;
    let w = c.width, h = c.height;
    if (w / h > aspect) w = h * aspect; else h = w / aspect;
    const px = (c.width - w) / 2 + (x / (10 * aspect) + 0.5) * w, py = (c.height - h) / 2 + (0.5 - y / 10) * h;
    const probe = document.createElement('canvas');
    probe.width = probe.height = 1;
    probe.getContext('2d').drawImage(c, px, py, 1, 1, 0, 0, 1, 1);
    return Array.from(probe.getContext('2d').getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, [wx, wy]);
}

// On a tall phone the kitchen bleeds past the play area's edges; the things in
// it are clipped to the play area only, never by the background's offset.
test('on a phone the right of the play area is drawn too', { skip: why || false }, async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(url + '?start-scene=scene2');
  await firstFrame(page);
  await page.waitForFunction(() => window.scoopFrames > 60, null, { timeout: 30000 });
  // The fridge's green near its right edge, where the cream wall would show if it were cut off.
  const right = await canvasPixel(page, 2.0, 1.5);
  assert.ok(right[0] < 180 && right[1] > 150, `no fridge at the right of the play area: ${right}`);
  assert.deepEqual(problems, []);
  await context.close();
});

// The bites on the web canvas: the decoration scene's replay from its start,
// chosen through the address; the ninth bite (0.2, -0.25 at 13.0 s) lands on
// the cone, and after it the kitchen shows through where the cone was.
test('bites cut the cone on the web canvas too', { skip: why || false }, async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(url + '?start-scene=decoration&choose=Selected_Cone=0&choose=Selected_Flavour=1' +
                  '&replay=test/decoration.jsonl');
  await firstFrame(page);
  const pixelAt = (wx, wy) => canvasPixel(page, wx, wy);
  await page.waitForFunction(() => window.scoopFrames > 12.4 * 60, null, { timeout: 60000 });
  const before = await pixelAt(0.2, -0.25);
  await page.waitForFunction(() => window.scoopFrames > 13.4 * 60, null, { timeout: 60000 });
  const after = await pixelAt(0.2, -0.25);
  // The waffle is a warm tan (little blue in it); the wall behind is pink and white.
  assert.ok(before[2] < 150, `no cone under the ninth bite before it: ${before}`);
  assert.ok(after[2] > 190 && after[0] > 220, `not the wall through the bite: ${after}`);
  const bites = (await page.evaluate(() => window.scoopTrace)).filter((l) => l.kind === 'sound' && l.name === 'eatingsound');
  assert.ok(bites.length >= 9, `${bites.length} bites`);
  assert.deepEqual(problems, []);
  await context.close();
});

// The whole row, native and web: the same scenes, sounds and particles at the
// same frames and times. The page plays eight fixed frames per animation frame
// and draws the last (?speed=8), so the row's two minutes of game time take
// a quarter of a minute.
test('the row replay: the web trace is the native one', { skip: why || noNative || false }, async () => {
  const seconds = 121;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scoop-row-'));
  const nativeTrace = path.join(dir, 'native.jsonl');
  execFileSync(nativeBin, ['--headless', '--replay', rowFile, '--max-seconds', String(seconds), '--trace', nativeTrace],
               { stdio: 'ignore' });
  const native = fs.readFileSync(nativeTrace, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
  fs.rmSync(dir, { recursive: true, force: true });

  const { context, page, problems } = await phonePage();
  await page.goto(url + '?replay=test/row.jsonl&speed=8');
  await firstFrame(page);
  await page.waitForFunction((frames) => window.scoopFrames > frames, seconds * 60 / 8, { timeout: 240000 });
  const seen = (lines) => lines.filter((l) => l.t < seconds - 1e-6 && ['scene', 'sound', 'particles'].includes(l.kind));
  const web = await page.evaluate(() => window.scoopTrace);
  assert.ok(seen(native).some((l) => l.kind === 'scene' && l.name === 'final'), 'the native run walks the row');
  assert.deepEqual(seen(web), seen(native));
  assert.deepEqual(problems, []);
  await context.close();
});
