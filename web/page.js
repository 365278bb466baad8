// The page around the game: the canvas, pointer events, WebAudio,
// localStorage, links, the back action, the service worker and the replay
// parameter. The wasm side calls ScoopPage (platform/web/web_platform.cpp);
// this script is loaded before scoop.js and sets up its Module.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const screen = canvas.getContext('2d', { alpha: false });
  const PREFS_KEY = 'scoop-kitchen/prefs';
  const SHINE_STRENGTH = 0.55;
  const ITEM = 20;  // floats per draw item, as web_platform.cpp packs them
  const HEADER = 8;
  const VOICE = 5;

  window.scoopTrace = [];
  window.scoopFirstFrameMs = null;
  window.scoopFirstArtFrameMs = null;  // the first frame whose every sprite had its picture
  window.scoopFrames = 0;  // frames drawn: with --fixed-step (replays), game seconds x 60 / speed
  window.scoopExitCode = null;
  window.scoopKeptPictures = 0;  // pictures this visit took from the bitmaps a visit before kept
  // Touches and the back key reach the game from its first frame on, as before it the
  // page is still loading.
  let playing = false;

  // ---- canvas size: the whole window, at the device's pixel density but never
  // above 2 pixels per CSS pixel: a 3x phone would draw 2.25 times the pixels
  // for a sharpness a child cannot see.
  const MAX_DPR = 2;
  function fit() {
    const dpr = Math.min(window.devicePixelRatio || 1, MAX_DPR);
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  window.addEventListener('resize', fit);
  fit();
  // The canvas gets its pixels at its first drawing, and localStorage is loaded
  // at its first read, each taking milliseconds: done while the page waits for
  // the wasm, not in main() and the first frame. The canvas is hidden under the
  // loading cone, and black as it was.
  let canvasReady = false;
  function readyCanvas() {
    if (canvasReady) return;
    canvasReady = true;
    screen.clearRect(0, 0, 1, 1);
  }
  function whileWaiting() {
    readyCanvas();
    try { window.localStorage.getItem(PREFS_KEY); } catch (e) { /* read again, and answered, by readPrefs */ }
  }

  // The start-up's steps as performance marks (scoop:pack, scoop:wasm, ...), for
  // measuring where a start's time goes (tools/first_frame.mjs prints them).
  const mark = (name) => { if (performance.mark) performance.mark('scoop:' + name); };

  const version = document.documentElement.dataset.version || '';
  // ---- bitmaps kept across visits: the starting scene's pictures, as PNGs of the
  // size this screen drew them at, so a second visit decodes no SVG before its
  // first frame. They are kept in one entry, the PNGs one after the other and
  // their places in a header, so one read of the cache finds them all, and
  // createImageBitmap decodes each off the page's thread.
  const buildCache = version && window.caches ? 'scoop-kitchen-' + version : null;  // web/sw.js fills it
  const keptCache = buildCache && typeof createImageBitmap === 'function' ? buildCache : null;
  const keptUrl = 'bitmaps/' + canvas.width + 'x' + canvas.height + '/' +
    encodeURIComponent(new URLSearchParams(window.location.search).get('start-scene') || '-');
  const KEPT_HEADER = 'X-Scoop-Pictures';  // [[file, offset, size], ...] as JSON, URI-encoded
  let keptBitmaps = null;  // file -> ImageBitmap
  // main() waits for these: the browser reads each PNG on this thread before
  // decoding it on another, so they would otherwise wait for all of main().
  const kept = !keptCache || !(navigator.serviceWorker && navigator.serviceWorker.controller)
    ? Promise.resolve(new Map()) : caches.match(keptUrl, { cacheName: keptCache })
      .then((r) => {
        const places = r ? JSON.parse(decodeURIComponent(r.headers.get(KEPT_HEADER) || '[]')) : [];
        if (places.length === 0) return [];
        return r.blob().then((all) => Promise.all(places.map(([file, at, size]) =>
          createImageBitmap(all.slice(at, at + size, 'image/png')).then((b) => [file, b], () => null))));
      })
      .then((pairs) => new Map(pairs.filter(Boolean)), () => new Map());
  // ---- the game's files: one pack (web/make_site.mjs), fetched at once, beside
  // the wasm, which compiles while it streams in (and which a browser keeps
  // compiled for the next visit)
  let wasmCopy = null;  // the response, kept for the offline cache
  const wasmModule = fetch('scoop.wasm', { credentials: 'same-origin' }).then((r) => {
    if (!r.ok) throw new Error('scoop.wasm: ' + r.status + ' ' + r.statusText);
    // A copy for the offline cache, unless the service worker served this one from there.
    if (!(navigator.serviceWorker && navigator.serviceWorker.controller)) wasmCopy = r.clone();
    const slow = () => fetch('scoop.wasm', { credentials: 'same-origin' }).then((again) => again.arrayBuffer())
      .then((b) => WebAssembly.compile(b));  // a server that does not say application/wasm
    return typeof WebAssembly.compileStreaming === 'function' ? WebAssembly.compileStreaming(r).catch(slow)
      : r.arrayBuffer().then((b) => WebAssembly.compile(b));
  });
  // A pack: a little-endian u32 header length, a JSON header, the files' bytes.
  function readPack(buffer) {
    const bytes = new Uint8Array(buffer);
    const length = new DataView(buffer).getUint32(0, true);
    const header = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    const files = new Map();
    for (const [file, at, size] of header.files) files.set(file, bytes.subarray(4 + length + at, 4 + length + at + size));
    return { header, bytes, files };
  }
  const packOf = (file) => fetch(file, { credentials: 'same-origin' }).then((r) => {
    if (!r.ok) throw new Error(file + ': ' + r.status + ' ' + r.statusText);
    return r.arrayBuffer();
  }).then(readPack);
  let pack = null;  // { header, bytes, files: Map(path -> bytes) }
  let artSet = new Set();  // the SVGs whose whole text is in the art pack
  const packReady = packOf('scoop.pack').then((p) => {
    mark('pack');
    pack = p;
    artSet = new Set(p.header.art || []);
    idle(whileWaiting);
  });
  // main() runs while the starting scene's SVGs decode (kept bitmaps it waits for);
  // its first frame waits for them all (ScoopPage.started), so that it has its art.
  kept.then(() => mark('kept'));
  wasmModule.then(() => mark('wasm'));
  const firstPictures = packReady.then(() => kept).then((k) => {
    keptBitmaps = k;
    return wantScene(startSceneName(pack.header));
  }).then(() => mark('pictures'));
  // The other scenes' pictures, fetched once the game shows (or when one is wanted sooner).
  let art = null;
  const artPack = () => art || (art = packOf('scoop-art.pack'));

  // ---- pictures: each SVG of the pack decoded once, when a scene that names it
  // is about to show (or when a frame first draws it), then rasterized once per
  // size and tint into a bitmap that frames only copy
  const pictures = new Map();  // path -> { file, img, aspect, width, ready, failed, done: Promise }
  function picture(file) {
    let p = pictures.get(file);
    if (p) return p;
    p = { file, img: null, aspect: 0, width: 0, ready: false, failed: false, done: null, decoding: null };
    const bm = keptBitmaps && keptBitmaps.get(file);
    if (bm) {  // this screen's bitmap from the last visit: no SVG to decode yet
      window.scoopKeptPictures++;
      p.aspect = bm.width / bm.height;
      p.ready = true;
      bitmaps.set(file + '|255,255,255', [bm]);
      p.done = Promise.resolve();
    } else {
      p.done = decode(p).then(() => {
        if (p.ready) bitmapOf(p, 255, 255, 255, 1, 1);  // rasterized now, not in the frame that first shows it
      });
    }
    pictures.set(file, p);
    return p;
  }
  const decoded = (img) => (typeof img.decode === 'function' ? img.decode()
    : new Promise((resolve, reject) => { img.onload = resolve; img.onerror = reject; }));
  // An SVG of a pack into img, decoded. A data: address is decoded in the page's own
  // process; a blob: one takes a round trip through the browser's, which delays each
  // picture by tens of milliseconds.
  function decodeSvg(img, bytes) {
    img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(new TextDecoder().decode(bytes));
    return decoded(img);
  }
  // The whole text of a picture of the packs (undefined for one that is in neither).
  const svgBytes = (file) => (artSet.has(file) ? artPack() : Promise.resolve(pack)).then((from) => from && from.files.get(file));
  function decode(p) {
    if (p.decoding) return p.decoding;
    const img = new Image();
    p.decoding = svgBytes(p.file).then((bytes) => {
      if (bytes) return decodeSvg(img, bytes);
      img.src = p.file.replace(/^\//, '');  // not in a pack: beside the page
      return decoded(img);
    })
      .catch(() => {
        if (!(img.complete && img.naturalWidth > 0)) throw new Error('not decoded');
      })
      .then(() => {
        p.img = img;
        if (img.naturalWidth > 0 && img.naturalHeight > 0) {
          p.aspect = img.naturalWidth / img.naturalHeight;
          p.width = img.naturalWidth;
        }
        p.ready = true;
      }, () => {
        if (p.ready) return;
        p.failed = true;  // drawn as nothing, and no longer awaited
        console.warn('scoop: sprite picture ' + p.file + ' did not load');
      });
    return p.decoding;
  }

  function keepBitmaps(scene) {
    if (!keptCache || !pack || !pack.header.scenes[scene]) return;
    caches.open(keptCache).then((c) => c.match(keptUrl).then((hit) => {
      if (hit) return null;
      const drawn = pack.header.scenes[scene].map((f) => {
        const list = bitmaps.get(f + '|255,255,255');
        return [f, list && list[list.length - 1]];
      }).filter(([, d]) => d && typeof d.toBlob === 'function');
      return Promise.all(drawn.map(([f, d]) => new Promise((resolve) => d.toBlob(resolve, 'image/png'))
        .then((png) => png && [png, f, d]))).then((pngs) => {
        const made = pngs.filter(Boolean);
        return quickerThanSvgs(made).then((quicker) => {
          // Where the SVGs are the quicker, the entry keeps no picture: the next
          // visits read that and decode the SVGs, without trying the PNGs again.
          const keep = quicker ? made : [];
          const places = [];
          let offset = 0;
          for (const [png, f] of keep) {
            places.push([f, offset, png.size]);
            offset += png.size;
          }
          return c.put(keptUrl, new Response(new Blob(keep.map(([png]) => png)), { headers: {
            'Content-Type': 'application/octet-stream', [KEPT_HEADER]: encodeURIComponent(JSON.stringify(places)) } }));
        });
      });
    })).catch((err) => console.warn('scoop: bitmaps not kept: ' + err.message));
  }
  // Whether this browser turns the PNGs [[png, file, bitmap], ...] back into bitmaps
  // quicker than it decodes and draws their SVGs at the same sizes. Timed once,
  // while the child plays; window.scoopKeptTimes shows the two times. Where a
  // browser decodes PNGs off the page's thread, the SVGs' drawing on it holds up
  // main() besides, so the PNGs win up to twice the SVGs' time; WebKit decodes
  // them on the page's thread, four times slower than the SVGs they came from.
  function quickerThanSvgs(kept) {
    if (kept.length === 0) return Promise.resolve(false);
    const t0 = performance.now();
    return Promise.all(kept.map(([png]) => createImageBitmap(png).then((b) => { if (b.close) b.close(); }))).then(() => {
      const t1 = performance.now();
      return Promise.all(kept.map(([, f, d]) => {
        const img = new Image();
        return svgBytes(f).then((bytes) => decodeSvg(img, bytes)).then(() => {
          const c = document.createElement('canvas');
          c.width = d.width;
          c.height = d.height;
          const t = c.getContext('2d');
          t.drawImage(img, 0, 0, c.width, c.height);
          t.getImageData(0, 0, 1, 1);  // drawn now, not at some later flush
        });
      })).then(() => {
        window.scoopKeptTimes = { png: t1 - t0, svg: performance.now() - t1 };
        return window.scoopKeptTimes.png < 2 * window.scoopKeptTimes.svg;
      });
    });
  }
  // A scene's pictures, started at once; the promise settles when all have.
  const scenes = new Map();  // name -> Promise
  function wantScene(name) {
    if (!pack || !name || !pack.header.scenes[name]) return Promise.resolve();
    if (!scenes.has(name)) scenes.set(name, Promise.all(pack.header.scenes[name].map((f) => picture(f).done)));
    return scenes.get(name);
  }
  function startSceneName(header) {
    const s = new URLSearchParams(window.location.search).get('start-scene');
    if (s === null) return header.order[0];
    if (/^\d+$/.test(s)) return header.order[Number(s)];
    return header.aliases[s] || s;
  }
  // Once a scene shows with its art, the next one in the row is decoded while the child plays.
  function sceneShown(name) {
    current = name;
    firstPictures.then(() => wantScene(name)).then(() => {
      const order = pack ? pack.header.order : [];
      const next = order[order.indexOf(name) + 1];
      if (next && current === name) idle(() => wantScene(next));
    });
  }
  let current = null;
  const idle = (f) => (window.requestIdleCallback ? window.requestIdleCallback(f, { timeout: 2000 }) : setTimeout(f, 200));

  const sprites = [];  // catalogue index -> { file, pic }
  const bitmaps = new Map();  // sprite|tint -> its bitmaps by width, oldest used first
  const MAX_BITMAPS = 200;
  let pictureCount = 0, missing = 0;  // sprites drawn this frame with and without their picture
  // A frame whose pictures are still decoding is not shown for up to HOLD_MS:
  // the last whole frame stays on the screen instead of a scene without its art.
  const HOLD_MS = 500;
  let holdingSince = null;
  function pictureOf(s) {
    if (!s.pic) s.pic = picture(s.file);
    return s.pic;
  }
  function rasterWidth(need) {
    if (!(need > 1)) return 1;
    return Math.min(4096, Math.ceil(Math.pow(2, Math.ceil(Math.log2(need) * 8 - 1e-4) / 8) - 1e-3));
  }
  // Pixels per world unit on this canvas: the 2:3 view letterboxed into it, 10 units tall.
  let pixelsPerUnit = 0;
  const unitPixels = () => pixelsPerUnit || Math.min(canvas.width * 1.5, canvas.height) / 10;
  // A picture's SVG is rasterized as few times as can be: first at the size it
  // has at scale 1 on this screen (its width and height are its viewBox, 100 per
  // unit), and again only when it is drawn larger, or at under a quarter of it.
  // Smaller draws (a pop-in growing from nothing) copy the bitmap scaled down.
  // Tinted copies are made from the bitmap, never from the SVG again.
  function bitmapOf(pic, r, g, b, pw, ph) {
    const aspect = pic.aspect || pw / ph;
    const need = Math.max(pw, ph * aspect);
    const tint = r !== 255 || g !== 255 || b !== 255;
    const key = pic.file + '|' + r + ',' + g + ',' + b;
    let list = bitmaps.get(key);
    if (list) bitmaps.delete(key);  // the newest again
    else list = [];
    bitmaps.set(key, list);
    let best = null;
    for (const c of list) if (c.width >= need * 0.95 && (!best || c.width < best.width)) best = c;
    if (best && (best.width <= 4 * need || need < 16)) return best;
    if (!tint && !pic.img) {  // a kept bitmap only: the SVG is decoded for the new size, meanwhile the bitmap scales
      decode(pic);
      return best || list[list.length - 1] || null;
    }
    let w = rasterWidth(need);
    if (list.length === 0) w = Math.max(w, Math.min(4096, Math.ceil(pic.width / 100 * unitPixels())));
    const c = document.createElement('canvas');
    c.width = w;
    c.height = Math.max(1, Math.round(w / aspect));
    const t = c.getContext('2d');
    if (tint) {  // multiply, then keep the sprite's own alpha
      const from = bitmapOf(pic, 255, 255, 255, w, c.height);
      if (!from) return null;
      t.drawImage(from, 0, 0, c.width, c.height);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      t.fillRect(0, 0, c.width, c.height);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(from, 0, 0, c.width, c.height);
    } else {
      t.drawImage(pic.img, 0, 0, c.width, c.height);
    }
    list.push(c);
    list.sort((x, y) => x.width - y.width);
    if (list.length > 3) list.splice(list[0] === c ? 1 : 0, 1);  // a few sizes at most, the new one kept
    while (bitmaps.size > MAX_BITMAPS) bitmaps.delete(bitmaps.keys().next().value);
    return c;
  }
  function byte(v) { return Math.max(0, Math.min(255, Math.round(v * 255))); }

  // ---- sound: AudioBuffers need no context; the context waits for a touch
  const audio = { ctx: null, master: null, buffers: [], voices: new Map(), waiting: new Map(), volume: 1 };
  function startVoice(id, clip, loop, volume) {
    const buffer = audio.buffers[clip];
    if (!buffer) return;
    const src = audio.ctx.createBufferSource();
    src.buffer = buffer;
    src.loop = loop;
    const gain = audio.ctx.createGain();
    gain.gain.value = volume;
    src.connect(gain).connect(audio.master);
    src.onended = () => { if (audio.voices.get(id)?.src === src) audio.voices.delete(id); };
    src.start();
    audio.voices.set(id, { src, gain });
  }
  function unlockSound() {
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    if (!audio.ctx) {
      audio.ctx = new AC({ sampleRate: 44100 });
      audio.master = audio.ctx.createGain();
      audio.master.gain.value = audio.volume;
      audio.master.connect(audio.ctx.destination);
    }
    if (audio.ctx.state === 'running' && audio.waiting.size === 0) return;
    audio.ctx.resume().then(() => {
      for (const [id, v] of audio.waiting) startVoice(id, v.clip, true, v.volume);
      audio.waiting.clear();
    });
  }
  function soundRunning() { return audio.ctx !== null && audio.ctx.state === 'running'; }

  // ---- input: pointer events in canvas pixels, origin at the bottom left
  const fingers = new Map();  // pointerId -> the lowest free number
  function fingerOf(e, down) {
    if (e.pointerType === 'mouse') return -1;
    if (fingers.has(e.pointerId)) return fingers.get(e.pointerId);
    if (!down) return null;
    const taken = new Set(fingers.values());
    let n = 0;
    while (taken.has(n)) n++;
    fingers.set(e.pointerId, n);
    return n;
  }
  const KIND = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  let historyArmed = false;
  function onPointer(e) {
    e.preventDefault();
    const kind = KIND[e.type];
    if (kind === 0 || kind === 2) {
      // A touch grants the page its user activation only when it ends, a
      // mouse when it goes down: sound (and the back entry a browser will not
      // skip) wait for either.
      unlockSound();
      if (!historyArmed) armBack();
    }
    if (kind === 0) {
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic event */ }
    }
    const finger = fingerOf(e, kind === 0);
    if (finger === null) return;
    const rect = canvas.getBoundingClientRect();
    const x = (e.clientX - rect.left) * (canvas.width / rect.width);
    const y = canvas.height - (e.clientY - rect.top) * (canvas.height / rect.height);
    if (kind >= 2 && finger >= 0) fingers.delete(e.pointerId);
    if (playing) window.Module._ScoopWebPointer(kind, x, y, finger);
  }
  for (const type of Object.keys(KIND)) canvas.addEventListener(type, onPointer, { passive: false });
  // No scrolling, zooming, text selection or long-press menu while playing.
  for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // ---- the back action: a history entry of our own from the first frame on,
  // caught on popstate. A browser may skip an entry pushed before any touch, so
  // the first touch pushes one more; where the page can watch close requests
  // (a phone's back gesture), a CloseWatcher catches them too.
  function pushBack() { history.pushState({ scoop: true }, ''); }
  function armBack() {
    historyArmed = true;
    pushBack();
  }
  function toGame() { if (playing) window.Module._ScoopWebBack(); }
  window.addEventListener('popstate', () => {
    toGame();
    pushBack();
  });
  pushBack();
  function watchClose() {
    if (typeof window.CloseWatcher !== 'function') return;
    try {
      const w = new window.CloseWatcher();
      w.onclose = () => { toGame(); watchClose(); };
    } catch (err) { /* not allowed now: popstate still holds */ }
  }
  watchClose();

  // ---- what the wasm side calls
  window.ScoopPage = {
    width() { fit(); return canvas.width; },
    height() { return canvas.height; },
    sprites(files) {
      files.forEach((file, index) => { sprites[index] = { file, pic: null }; });
    },
    draw(heap, at, floats) {
      window.scoopFrames++;
      if (window.scoopFirstFrameMs === null) window.scoopFirstFrameMs = performance.now();
      if (window.scoopFirstArtFrameMs !== null && !allReady(heap, at, floats)) {
        const now = performance.now();
        if (holdingSince === null) holdingSince = now;
        if (now - holdingSince < HOLD_MS) return;
      }
      holdingSince = null;
      pictureCount = missing = 0;
      readyCanvas();
      drawList(screen, canvas.width, canvas.height, heap, at, floats);
      if (window.scoopFirstArtFrameMs === null && pictureCount > 0 && missing === 0) firstArtFrame();
    },
    // The camera's picture: the list drawn into a canvas of its own, then kept
    // on the device: the share sheet where the browser offers one for files,
    // else a download. Nothing is sent anywhere.
    savePicture(heap, at, floats, width, height) {
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      drawList(c.getContext('2d'), width, height, heap, at, floats);
      c.toBlob((blob) => {
        if (!blob) return;
        const file = typeof File === 'function' ? new File([blob], 'scoop-cone.png', { type: 'image/png' }) : null;
        if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
          navigator.share({ files: [file] }).catch(() => download(blob));
        } else {
          download(blob);
        }
      }, 'image/png');
      return true;
    },
    // main() has set the game up; its first frame waits for the first scene's pictures.
    started() {
      mark('started');
      readyCanvas();
      firstPictures.then(() => {
        playing = true;
        module._ScoopWebFirstFrame();
      });
    },
    firstFrame() {
      // Told once the page is idle: a console line costs the frame it is written in.
      const ms = Math.round(window.scoopFirstFrameMs);
      idle(() => console.log('scoop: first frame drawn ' + ms + ' ms after the page started'));
    },
    clip(index, pcm) {
      if (typeof AudioBuffer === 'undefined' || pcm.length === 0) return;
      const b = new AudioBuffer({ length: pcm.length, numberOfChannels: 1, sampleRate: 44100 });
      b.copyToChannel(pcm, 0);
      audio.buffers[index] = b;
    },
    voices(heap, at, count, globalVolume) {
      audio.volume = globalVolume;
      if (audio.master) audio.master.gain.value = globalVolume;
      for (let i = 0, p = at; i < count; i++, p += VOICE) {
        const kind = heap[p], id = heap[p + 1], clip = heap[p + 2], loop = heap[p + 3] !== 0, volume = heap[p + 4];
        if (kind === 0) {
          if (soundRunning()) startVoice(id, clip, loop, volume);
          else if (loop) audio.waiting.set(id, { clip, volume });
        } else if (kind === 1) {
          audio.waiting.delete(id);
          const v = audio.voices.get(id);
          if (v) { v.src.stop(); audio.voices.delete(id); }
        } else {
          const v = audio.voices.get(id);
          if (v) v.gain.gain.value = volume;
          const w = audio.waiting.get(id);
          if (w) w.volume = volume;
        }
      }
    },
    readPrefs() {
      try { return window.localStorage.getItem(PREFS_KEY); } catch (e) { return null; }
    },
    writePrefs(blob) {
      try { window.localStorage.setItem(PREFS_KEY, blob); return true; } catch (e) { return false; }
    },
    setAsidePrefs() {
      try {
        const s = window.localStorage.getItem(PREFS_KEY);
        if (s !== null) window.localStorage.setItem(PREFS_KEY + '.unreadable', s);
        window.localStorage.removeItem(PREFS_KEY);
        return true;
      } catch (e) { return false; }
    },
    openLink(url) {
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;  // with noopener the browser tells us nothing more
    },
    trace(line) {
      // A long play must not grow the page without end: keep the newest lines.
      if (window.scoopTrace.length >= 100000) window.scoopTrace.splice(0, 50000);
      const entry = JSON.parse(line);
      window.scoopTrace.push(entry);
      if (entry.kind === 'scene') sceneShown(entry.name);
    },
    bye() {
      // A page cannot quit: a calm goodbye, and a tap brings the menu back.
      const img = bye.querySelector('img[data-src]');
      if (img && !img.src) img.src = img.dataset.src;  // drawn only when it shows
      bye.hidden = false;
    },
    ended(code) {
      window.scoopExitCode = code;
      if (code !== 0) console.error('scoop: the game stopped with exit code ' + code);
    },
  };

  function download(blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'scoop-cone.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // ---- one render list onto a 2D context of width x height pixels
  function drawList(ctx, width, height, heap, at, floats) {
    const view = { x: heap[at + 3], y: heap[at + 4], w: heap[at + 5], h: heap[at + 6] };
    if (ctx === screen) pixelsPerUnit = view.h / 10;
    const count = heap[at + 7];
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    // The camera's background fills the whole canvas (no bars); items are
    // clipped to the play area except the bleeding ones (backgrounds, the
    // banner), which reach the edges. Runs of either kind share one clip.
    ctx.fillStyle = 'rgb(' + byte(heap[at]) + ',' + byte(heap[at + 1]) + ',' + byte(heap[at + 2]) + ')';
    ctx.fillRect(0, 0, width, height);
    const end = at + floats;
    const masksAt = at + HEADER + count * ITEM;
    const masks = masksAt < end ? readMasks(heap, masksAt, end, view) : [];
    let clippedToView = false;
    for (let i = 0, p = at + HEADER; i < count && p + ITEM <= end; i++, p += ITEM) {
      const wantClip = heap[p + 18] === 0;
      if (wantClip !== clippedToView) {
        if (clippedToView) {
          ctx.restore();
        } else {
          // The play area is in canvas pixels: not under the last item's transform
          // (a bled background's offset would cut off the right of the scene).
          ctx.save();
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.beginPath();
          ctx.rect(view.x, view.y, view.w, view.h);
          ctx.clip();
        }
        clippedToView = wantClip;
      }
      if (heap[p + 19] !== 0 && masks.length > 0) {
        // A run of masked items goes through a layer with the bites cleared out of it.
        let last = i;
        while (last + 1 < count && heap[p + (last + 1 - i) * ITEM + 19] !== 0) last++;
        drawMaskedRun(ctx, width, height, heap, p, last - i + 1, masks, view);
        p += (last - i) * ITEM;
        i = last;
        continue;
      }
      drawItem(ctx, heap, p);
    }
    if (clippedToView) ctx.restore();
  }


  // ---- bite masks: polygons in canvas pixels, cut out of a layer with the masked run in it
  // Masks wholly outside the view (a template waiting off it) are left out, so
  // a scene with no bite yet draws without a layer.
  function readMasks(h, p, end, view) {
    const masks = [];
    const n = h[p++];
    for (let m = 0; m < n && p < end; m++) {
      const points = h[p++];
      const pts = h.slice(p, p + 2 * points);
      p += 2 * points;
      let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
      for (let k = 0; k + 1 < pts.length; k += 2) {
        x0 = Math.min(x0, pts[k]); x1 = Math.max(x1, pts[k]);
        y0 = Math.min(y0, pts[k + 1]); y1 = Math.max(y1, pts[k + 1]);
      }
      if (x1 >= view.x && x0 <= view.x + view.w && y1 >= view.y && y0 <= view.y + view.h) masks.push(pts);
    }
    return masks;
  }
  let layer = null;
  function drawMaskedRun(ctx, width, height, h, p, items, masks, view) {
    if (!layer) layer = document.createElement('canvas');
    if (layer.width !== width || layer.height !== height) {
      layer.width = width;
      layer.height = height;
    }
    const l = layer.getContext('2d');
    l.setTransform(1, 0, 0, 1, 0, 0);
    l.globalAlpha = 1;
    l.globalCompositeOperation = 'source-over';
    l.clearRect(0, 0, layer.width, layer.height);
    l.save();
    l.beginPath();
    l.rect(view.x, view.y, view.w, view.h);
    l.clip();
    for (let k = 0; k < items; k++) drawItem(l, h, p + k * ITEM);
    l.restore();
    l.setTransform(1, 0, 0, 1, 0, 0);
    l.globalAlpha = 1;
    l.globalCompositeOperation = 'destination-out';
    l.beginPath();
    for (const pts of masks) {
      if (pts.length < 6) continue;
      l.moveTo(pts[0], pts[1]);
      for (let k = 2; k < pts.length; k += 2) l.lineTo(pts[k], pts[k + 1]);
      l.closePath();
    }
    l.fill('nonzero');
    l.globalCompositeOperation = 'source-over';
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.drawImage(layer, 0, 0);
    ctx.restore();
  }

  // Whether every sprite this list draws has its picture (asking for those that have not).
  function allReady(h, at, floats) {
    let ready = true;
    for (let i = 0, p = at + HEADER, count = h[at + 7]; i < count && p + ITEM <= at + floats; i++, p += ITEM) {
      if (h[p] < 0 || h[p + 10] <= 0 || !sprites[h[p]]) continue;
      const pic = pictureOf(sprites[h[p]]);
      if (!pic.ready && !pic.failed) ready = false;
    }
    return ready;
  }

  function drawItem(ctx, h, p) {
    const sprite = h[p], a = h[p + 1], b = h[p + 2], c = h[p + 3], d = h[p + 4], e = h[p + 5], f = h[p + 6];
    const alpha = h[p + 10];
    if (alpha <= 0) return;
    const pw = Math.hypot(a, b), ph = Math.hypot(c, d);
    if (pw < 0.25 || ph < 0.25) return;
    const clipped = h[p + 11] !== 0;
    if (clipped) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(h[p + 12], h[p + 13], h[p + 14], h[p + 15]);
      ctx.clip();
    }
    // The unit picture square scaled to its pixel size, so images are drawn at
    // the size they cover and the browser rasterizes the SVG for it.
    ctx.setTransform(a / pw, b / pw, c / ph, d / ph, e, f);
    ctx.globalAlpha = alpha;
    const r = byte(h[p + 7]), g = byte(h[p + 8]), bl = byte(h[p + 9]);
    if (sprite < 0) {
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + bl + ')';
      ctx.fillRect(0, 0, pw, ph);
    } else {
      const s = sprites[sprite];
      const pic = s ? pictureOf(s) : null;
      const src = pic && pic.ready ? bitmapOf(pic, r, g, bl, pw, ph) : null;
      if (!src) {
        if (!(pic && pic.failed)) missing++;
      } else {
        pictureCount++;
        // A bitmap drawn at under half its size is filtered well; at about its size, plainly (quicker).
        ctx.imageSmoothingQuality = src.width > 2 * pw ? 'high' : 'low';
        ctx.drawImage(src, 0, 0, pw, ph);
        const shine = h[p + 16];
        if (shine >= 0) {
          const half = Math.max(h[p + 17], 0) / 2;
          const u0 = Math.max(0, Math.min(1, shine - half)), u1 = Math.max(0, Math.min(1, shine + half));
          if (u1 > u0) {
            ctx.save();
            ctx.beginPath();
            ctx.rect(u0 * pw, 0, (u1 - u0) * pw, ph);
            ctx.clip();
            ctx.globalCompositeOperation = 'lighter';
            ctx.globalAlpha = alpha * SHINE_STRENGTH;
            ctx.drawImage(src, 0, 0, pw, ph);
            ctx.restore();
          }
        }
      }
    }
    ctx.globalAlpha = 1;
    if (clipped) ctx.restore();
  }

  // ---- the goodbye the game's quit shows
  const bye = document.getElementById('bye');
  bye.addEventListener('pointerup', (e) => {
    e.preventDefault();
    bye.hidden = true;
    if (playing) window.Module._ScoopWebComeBack();
  });

  // ---- the program: arguments from the page's address, data before main()
  const params = new URLSearchParams(window.location.search);
  const replay = params.get('replay');
  const args = [];
  if (params.has('exact-drops')) args.push('--exact-drops');
  // ?replay=...&speed=4: the replay watched four times quicker (checked by the program).
  if (params.has('speed')) args.push('--speed', params.get('speed'));
  const module = {
    arguments: args,
    canvas,
    preRun: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The wasm compiled while it downloaded, instantiated with the glue's imports.
    instantiateWasm(imports, done) {
      wasmModule.then((m) => WebAssembly.instantiate(m, imports).then((instance) => {
        mark('instance');
        done(instance, m);
      }))
        .catch((err) => {
          console.error('scoop: the game could not start: ' + err.message);
          window.ScoopPage.ended(4);
        });
      return {};
    },
    // Every file of the pack, and the replays, into the program's memory before main().
    onRuntimeInitialized() {
      mark('runtime');
      // The pack in one copy and every name in another (each ending in a zero):
      // each file stays where the copy put it.
      const extra = extraFiles.map(([file, text]) => [file, new TextEncoder().encode(text)]);
      const names = new TextEncoder().encode([...pack.files.keys(), ...extra.map(([file]) => file)].join('\0') + '\0');
      const size = pack.bytes.length + names.length + extra.reduce((n, [, bytes]) => n + bytes.length, 0);
      const base = module._malloc(size);
      module.HEAPU8.set(pack.bytes, base);
      module.HEAPU8.set(names, base + pack.bytes.length);
      const files = [...pack.files.values()].map((bytes) => [base + bytes.byteOffset, bytes.length]);
      let at = base + pack.bytes.length + names.length;
      for (const [, bytes] of extra) {
        module.HEAPU8.set(bytes, at);
        files.push([at, bytes.length]);
        at += bytes.length;
      }
      let name = base + pack.bytes.length;
      for (const [data, length] of files) {
        module._ScoopWebFile(name, data, length);
        name = module.HEAPU8.indexOf(0, name) + 1;  // the view is read again: memory may have grown
      }
      mark('files');
    },
  };
  module.preRun.push(() => {
    module.addRunDependency('pack');
    Promise.all([packReady, kept]).then(() => module.removeRunDependency('pack'), (err) => {
      console.error('scoop: the game\'s files could not be fetched: ' + err.message);
      window.ScoopPage.ended(3);
    });
  });
  const extraFiles = [];  // [file, text]: the replay and what it includes
  // ?start-scene=decoration&choose=Selected_Cone=2&choose=Selected_Flavour=5: any scene with
  // any of the player's choices, as the command line's --start-scene and --choose (checked there).
  const startScene = params.get('start-scene');
  if (startScene) args.push('--start-scene', startScene);
  for (const choice of params.getAll('choose')) args.push('--choose', choice);
  // A replay may include others by plain file name, read beside it: each is
  // fetched from beside the replay's address and written beside /replay.jsonl.
  const includesOf = (text) => text.split('\n').flatMap((line) => {
    try {
      const step = JSON.parse(line);
      return step && step.do === 'include' && /^[\w.-]+$/.test(step.file) && !step.file.startsWith('.') ? [step.file] : [];
    } catch (e) {
      return [];
    }
  });
  const fetchReplay = (address, file, depth) => fetch(address)
    .then((r) => { if (!r.ok) throw new Error(address + ': ' + r.status + ' ' + r.statusText); return r.text(); })
    .then((text) => {
      extraFiles.push([file, text]);
      if (depth >= 8) return null;  // the program reports includes nested this deep
      return Promise.all(includesOf(text).map((name) => fetchReplay(new URL(name, new URL(address, window.location.href)).href, '/' + name, depth + 1)));
    });
  if (replay) {
    args.push('--replay', '/replay.jsonl', '--fixed-step');
    module.preRun.push(() => {
      module.addRunDependency('replay');
      fetchReplay(replay, '/replay.jsonl', 0)
        .catch((err) => {
          console.error('scoop: the replay ' + replay + ' could not be fetched: ' + err.message);
          extraFiles.push(['/replay.jsonl', '']);
        })
        .finally(() => module.removeRunDependency('replay'));
    });
  }
  window.Module = module;

  // The child sees the game: the loading cone goes, and only now is this build
  // kept for offline play. The page puts the wasm and the pack it already has
  // into the service worker's cache itself, so the worker fetches neither again.
  function firstArtFrame() {
    window.scoopFirstArtFrameMs = performance.now();
    const loading = document.getElementById('loading');
    if (loading) loading.remove();
    if (pack) {
      const start = startSceneName(pack.header);
      idle(() => keepBitmaps(start));
    }
    const artFetched = artPack().catch((err) => console.warn('scoop: ' + err.message));
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const register = () => navigator.serviceWorker.register('sw.js')
      .catch((err) => console.warn('scoop: no offline play: ' + err.message));
    if (navigator.serviceWorker.controller || !buildCache || !wasmCopy) {
      register();
      return;
    }
    const keep = (p) => new Response(p.bytes, { headers: { 'Content-Type': 'application/octet-stream' } });
    caches.open(buildCache)
      .then((c) => Promise.all([c.put('scoop.wasm', wasmCopy), c.put('scoop.pack', keep(pack)),
                                artFetched.then((a) => a && c.put('scoop-art.pack', keep(a)))]))
      .catch((err) => console.warn('scoop: the offline copy is fetched again: ' + err.message))
      .then(register);
  }
})();
