// Keeps every file of one build so the game starts and plays offline. The
// site builder fills in VERSION (a hash of the files) and FILES; a new build
// has a new VERSION, so the browser installs this worker again, which fills a
// new cache and deletes the old one (with the bitmaps the page kept in it).
// The page registers it only once the game
// shows its first frame with art, and it has already put the big files it
// fetched (the wasm and the pack) into this cache: the worker fetches only
// what is still missing.
'use strict';

const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'scoop-kitchen-' + VERSION;

// Where the browser can route requests itself (Chromium's static routes), every
// address of the site without a query is answered from this build's cache, else
// from the network, without starting this worker or waiting for it: that is
// what the fetch handler below does, minus its round trip. Addresses with a
// query (the page with ?replay=...) still go through the handler.
function routes(event) {
  if (typeof event.addRoutes !== 'function' || typeof URLPattern !== 'function') return Promise.resolve();
  const scope = new URL(self.registration.scope);
  try {
    const urlPattern = new URLPattern({ baseURL: scope.href, pathname: scope.pathname.replace(/[:*(){}+?\\]/g, '\\$&') + '*', search: '' });
    return Promise.resolve(event.addRoutes([{ condition: { urlPattern }, source: { cacheName: CACHE } }])).catch(() => {});
  } catch (e) {
    return Promise.resolve();  // the handler answers instead
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([routes(event), caches.open(CACHE)
    .then((c) => Promise.all(FILES.map((f) => c.match(f).then((hit) => hit || c.add(f)))))])
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('scoop-kitchen-') && k !== CACHE)
        .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

let opened = null;  // the cache, opened once per start of the worker
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  // The page itself is one file whatever its query (?replay=...).
  const page = req.mode === 'navigate';
  if (!opened) opened = caches.open(CACHE);
  event.respondWith(opened
    .then((c) => c.match(page ? './' : req, { ignoreSearch: page }))
    .then((hit) => hit || fetch(req)));
});
