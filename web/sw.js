// Keeps every file of one build so the game starts and plays offline. The
// site builder fills in VERSION (a hash of the files) and FILES; a new build
// has a new VERSION, so the browser installs this worker again, which fills a
// new cache and deletes the old one (and the page's kept bitmaps of the old
// build). The page registers it only once the game
// shows its first frame with art, and it has already put the big files it
// fetched (the wasm and the pack) into this cache: the worker fetches only
// what is still missing.
'use strict';

const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'scoop-kitchen-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((c) => Promise.all(FILES.map((f) => c.match(f).then((hit) => hit || c.add(f)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('scoop-kitchen-') && k !== CACHE && k !== CACHE + '-bitmaps')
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
