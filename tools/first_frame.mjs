// Time to the first frame with its art (window.scoopFirstArtFrameMs), cold and warm, in
// WebKit (WebKitGTK's MiniBrowser, driven over the WebDriver protocol) or Firefox
// (puppeteer-core over WebDriver BiDi), on a phone-sized window at 2 pixels per CSS
// pixel. For measuring by hand; CI never runs it, and it installs nothing itself.
//
//   xvfb-run -a -s "-screen 0 1600x2000x24" node tools/first_frame.mjs webkit build-web/site [RUNS] [blank|site]
//   PUPPETEER=DIR node tools/first_frame.mjs firefox build-web/site [RUNS] [blank|site]
//
// Each run starts the browser afresh (an empty profile), shows the page (cold), waits
// while the page keeps what it keeps for the next visit (the service worker, the
// cache), then leaves it and opens the page again with a new navigation (warm):
//   blank  by way of about:blank in the same tab (so WebKit keeps the same process)
//   site   by way of a page of another site ("localhost" for "127.0.0.1"), as a child
//          who went elsewhere and came back; WebKit gives the page a new process
// It prints each run's two times with the page's start-up marks (scoop:*), then the
// medians. Chromium is measured with the peer bench (../shared/peer-bench/run).
//
// Needs Debian's webkit2gtk-driver, xvfb and xauth for WebKit; firefox-esr, and npm's
// puppeteer-core installed by hand into DIR (npm install --prefix DIR puppeteer-core),
// for Firefox. The site is served by web/serve.mjs.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { createRequire } from 'node:module';
import { serve } from '../web/serve.mjs';

const [engine, site, runsArg = '7', via = 'blank'] = process.argv.slice(2);
const RUNS = Number(runsArg);
if (!['webkit', 'firefox'].includes(engine) || !site || !(RUNS > 0) || !['blank', 'site'].includes(via)) {
  console.error('usage: node tools/first_frame.mjs webkit|firefox SITE_DIR [RUNS] [blank|site]');
  process.exit(2);
}
const WIDTH = 390, HEIGHT = 844;
const KEEP_MS = 2500;  // after the first frame: the worker installs, the bitmaps are kept
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- in the page: resolves once the first frame with its art is drawn
const SHOWN = `return new Promise((done) => {
  const t0 = Date.now();
  (function poll() {
    if (typeof window.scoopFirstArtFrameMs !== 'number' && Date.now() - t0 < 30000) return setTimeout(poll, 20);
    done({ art: window.scoopFirstArtFrameMs, kept: window.scoopKeptPictures,
           worker: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
           marks: Object.fromEntries(performance.getEntriesByType('mark').filter((m) => m.name.startsWith('scoop:'))
             .map((m) => [m.name.slice(6), Math.round(m.startTime)])) });
  })();
});`;

// ---- the browsers: open(url), run(script) -> value, close()
async function webkit() {
  const port = 20000 + Math.floor(Math.random() * 20000);
  // GDK_SCALE=2: the browser's window at 2 device pixels per CSS pixel, as a phone's.
  const driver = spawn('WebKitWebDriver', ['--port=' + port], { stdio: ['ignore', 'ignore', 'inherit'],
                                                               env: { ...process.env, GDK_SCALE: '2' } });
  const call = async (method, at, body) => {
    for (let i = 0; ; i++) {
      try {
        const r = await fetch(`http://127.0.0.1:${port}${at}`, { method, headers: { 'Content-Type': 'application/json' },
                                                                 body: body && JSON.stringify(body) });
        const { value } = await r.json();
        if (value && value.error) throw new Error(at + ': ' + value.error + ' ' + value.message);
        return value;
      } catch (e) {
        if (e.cause?.code !== 'ECONNREFUSED' || i > 50) throw e;
        await sleep(100);  // the driver is still starting
      }
    }
  };
  const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } } });
  const s = '/session/' + sessionId;
  await call('POST', s + '/window/rect', { width: WIDTH, height: HEIGHT });
  return {
    open: (url) => call('POST', s + '/url', { url }),
    // The script's value as a promise: an async script that hands it to its callback.
    run: (script) => call('POST', s + '/execute/async', {
      script: `const done = arguments[0]; Promise.resolve((() => { ${script} })()).then(done);`, args: [] }),
    close: () => call('DELETE', s).catch(() => {}).finally(() => driver.kill()),
  };
}
async function firefox() {
  const dir = process.env.PUPPETEER;
  if (!dir) throw new Error('PUPPETEER=DIR: the folder puppeteer-core was installed into');
  const puppeteer = createRequire(path.join(path.resolve(dir), 'package.json'))('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  return {
    open: (url) => page.goto(url, { waitUntil: 'load' }),
    run: (script) => page.evaluate(new Function(script)),
    close: () => browser.close(),
  };
}

const { server, url } = await serve(site);
const elsewhere = url.replace('127.0.0.1', 'localhost') + 'icons/cone.svg';
const median = (list) => { const s = [...list].sort((a, b) => a - b); return s[s.length >> 1]; };
const show = async (b) => {
  await b.open(url);
  const r = await b.run(SHOWN);
  if (typeof r.art !== 'number') throw new Error('no first frame with its art in 30 s');
  return r;
};
const visits = { cold: [], warm: [] };
try {
  for (let i = 0; i < RUNS; i++) {
    const b = engine === 'webkit' ? await webkit() : await firefox();
    try {
      const cold = await show(b);
      await sleep(KEEP_MS);
      const times = await b.run('return window.scoopKeptTimes || null;');
      if (times) console.log(`run ${i}: kept bitmaps read back in ${Math.round(times.png)} ms, their SVGs drawn in ${Math.round(times.svg)} ms`);
      await b.open(via === 'blank' ? 'about:blank' : elsewhere);
      await sleep(500);
      const warm = await show(b);
      for (const [kind, v] of [['cold', cold], ['warm', warm]]) {
        visits[kind].push(v);
        console.log(`run ${i} ${kind}: ${Math.round(v.art)} ms (worker ${v.worker}, kept pictures ${v.kept}) ${JSON.stringify(v.marks)}`);
      }
    } finally {
      await b.close();
    }
  }
  const step = (list, name) => median(list.map((v) => v.marks[name] ?? NaN));
  for (const [kind, list] of Object.entries(visits)) {
    const main = median(list.map((v) => v.marks.started - v.marks.runtime));
    console.log(`${kind}: first art frame median ${Math.round(median(list.map((v) => v.art)))} ms; medians of pack ${step(list, 'pack')}, ` +
                `wasm ${step(list, 'wasm')}, kept ${step(list, 'kept')}, runtime ${step(list, 'runtime')}, main() ${main} ms`);
  }
  console.log(`${engine} (${via}, ${RUNS} runs): cold ${Math.round(median(visits.cold.map((v) => v.art)))} ms, ` +
              `warm ${Math.round(median(visits.warm.map((v) => v.art)))} ms`);
} finally {
  server.close();
}
