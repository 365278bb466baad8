// The page around the game: the canvas, pointer events, WebAudio,
// localStorage, links, the back action, the service worker and the replay
// parameter. The wasm side calls ScoopPage (platform/web/web_platform.cpp);
// this script is loaded before scoop.js and sets up its Module.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', { alpha: false });
  const PREFS_KEY = 'scoop-kitchen/prefs';
  const SHINE_STRENGTH = 0.55;
  const ITEM = 20;  // floats per draw item, as web_platform.cpp packs them
  const HEADER = 8;
  const VOICE = 5;

  window.scoopTrace = [];
  window.scoopFirstFrameMs = null;
  window.scoopFirstArtFrameMs = null;  // the first frame whose every sprite had its picture
  window.scoopFrames = 0;  // frames drawn: with --fixed-step (replays), game seconds x 60
  window.scoopExitCode = null;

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

  // ---- sprites: one image per catalogue index, drawn from bitmaps rasterized
  // at a few sizes per octave (as the native drawer does): a browser redraws an
  // SVG image on every drawImage, a bitmap it only copies.
  const sprites = [];
  const bitmaps = new Map();  // oldest first
  const MAX_BITMAPS = 300;
  let pictures = 0, missing = 0;  // sprites drawn this frame with and without their picture
  // A picture loads when a frame first needs it, so the starting scene's come
  // first; once the game shows its art the rest follow, a few a frame.
  let unasked = 0;
  const PICTURES_PER_FRAME = 4;
  function load(s) {
    if (s.img) return;
    const img = new Image();
    img.onload = () => { s.ready = true; };
    img.onerror = () => {  // drawn as nothing, and no longer awaited
      s.failed = true;
      console.warn('scoop: sprite picture ' + s.url + ' did not load');
    };
    img.src = s.url;
    s.img = img;
  }
  function rasterWidth(need) {
    if (!(need > 1)) return 1;
    return Math.min(4096, Math.ceil(Math.pow(2, Math.ceil(Math.log2(need) * 8 - 1e-4) / 8) - 1e-3));
  }
  function bitmapOf(index, img, r, g, b, pw, ph) {
    // The picture's own shape when the browser knows it (an SVG without a
    // width and height may report none), else the shape it is drawn at.
    const aspect = img.naturalWidth > 0 && img.naturalHeight > 0 ? img.naturalWidth / img.naturalHeight : pw / ph;
    const w = rasterWidth(Math.max(pw, ph * aspect));
    const h = Math.max(1, Math.round(w / aspect));
    const key = index + '|' + r + ',' + g + ',' + b + '|' + w;
    let c = bitmaps.get(key);
    if (c) {
      bitmaps.delete(key);
    } else {
      c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const t = c.getContext('2d');
      t.drawImage(img, 0, 0, w, h);
      if (r !== 255 || g !== 255 || b !== 255) {  // tint: multiply, then keep the sprite's own alpha
        t.globalCompositeOperation = 'multiply';
        t.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        t.fillRect(0, 0, w, h);
        t.globalCompositeOperation = 'destination-in';
        t.drawImage(img, 0, 0, w, h);
      }
      if (bitmaps.size >= MAX_BITMAPS) bitmaps.delete(bitmaps.keys().next().value);
    }
    bitmaps.set(key, c);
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
    if (window.Module.calledRun) window.Module._ScoopWebPointer(kind, x, y, finger);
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
  function toGame() { if (window.Module.calledRun) window.Module._ScoopWebBack(); }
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
    sprite(index, url) {
      sprites[index] = { url, img: null, ready: false };
    },
    draw(heap, at, floats) {
      window.scoopFrames++;
      pictures = missing = 0;
      drawList(ctx, canvas.width, canvas.height, heap, at, floats);
      if (window.scoopFirstArtFrameMs === null) {
        if (pictures > 0 && missing === 0) firstArtFrame();
      } else {
        for (let n = 0; n < PICTURES_PER_FRAME && unasked < sprites.length; unasked++) {
          if (sprites[unasked] && !sprites[unasked].img) { load(sprites[unasked]); n++; }
        }
      }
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
    firstFrame() {
      window.scoopFirstFrameMs = performance.now();
      console.log('scoop: first frame drawn ' + Math.round(window.scoopFirstFrameMs) + ' ms after the page started');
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
      window.scoopTrace.push(JSON.parse(line));
    },
    bye() {
      // A page cannot quit: a calm goodbye, and a tap brings the menu back.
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
          ctx.save();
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
      if (!(s && s.ready)) {
        if (!(s && s.failed)) missing++;
        if (s) load(s);
      } else {
        pictures++;
        const src = bitmapOf(sprite, s.img, r, g, bl, pw, ph);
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
    if (window.Module.calledRun) window.Module._ScoopWebComeBack();
  });

  // ---- the program: arguments from the page's address, data before main()
  const params = new URLSearchParams(window.location.search);
  const replay = params.get('replay');
  const args = [];
  if (params.has('exact-drops')) args.push('--exact-drops');
  const module = {
    arguments: args,
    canvas,
    preRun: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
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
      module.FS.writeFile(file, text);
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
          module.FS.writeFile('/replay.jsonl', '');
        })
        .finally(() => module.removeRunDependency('replay'));
    });
  }
  window.Module = module;

  // The child sees the game: the loading cone goes, and only now does the
  // service worker fetch this build for offline play, so its downloads never
  // compete with the first visit's own.
  function firstArtFrame() {
    window.scoopFirstArtFrameMs = performance.now();
    const loading = document.getElementById('loading');
    if (loading) loading.remove();
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch((err) => console.warn('scoop: no offline play: ' + err.message));
    }
  }
})();
