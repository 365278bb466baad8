// Assembles the web build into one folder that any static server can serve:
// the page (its style and script inside it), the manifest
// and icons, the wasm program and its JavaScript, the game's files in one pack
// (scoop.pack), and the service worker with this build's version and file
// list. Prints the payload, raw and gzip, by file.
//
//   node web/make_site.mjs --build BUILD_DIR --source SOURCE_DIR --out SITE_DIR
//
// scoop.pack holds every file of assets/ (but notes, *.md; JSON files without
// the spaces between their tokens, so a fault in one is told at its place in that
// text, not in the file; ./dev check reads the files themselves): the program reads
// its scenes, sounds and the SVGs' sizes from it, and the page draws the same
// SVGs. It is a little-endian u32 header length, a JSON header, then the
// files' bytes:
//   {"files": [[path, offset, size], ...],      path as the program opens it (/assets/...)
//    "scenes": {name: [picture path, ...]},     the pictures each scene of the build order names
//    "order": [name, ...], "aliases": {alias: name},
//    "art": [path, ...]}                        SVGs here as their <svg> tag only, whole in scoop-art.pack
// scoop-art.pack is the same form ({"files": ...}).
// A scene's pictures are every sprite its file (with its includes) names, and
// every sprite of a collection it names: the page decodes them before that
// scene shows. Pictures a script picks at run time load when first drawn.
//
// The PNG icons are the cone of icons/cone.svg rasterized at 192 and 512 px
// (SDL2_image's IMG_LoadSizedSVG_RW); redraw them when the SVG changes.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const arg = (name) => {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error('make_site: --' + name + ' is needed');
  return process.argv[i + 1];
};
const build = arg('build'), source = arg('source'), out = arg('out');
const web = path.join(source, 'web');
const assets = path.join(source, 'assets');

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const files = [];
function write(to, bytes) {
  fs.mkdirSync(path.dirname(path.join(out, to)), { recursive: true });
  fs.writeFileSync(path.join(out, to), bytes);
  files.push(to);
}
const copy = (from, to) => write(to, fs.readFileSync(from));

// ---- the pack
function walk(dir, rel, list) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    if (e.isDirectory()) walk(path.join(dir, e.name), rel + e.name + '/', list);
    else if (e.isFile() && !e.name.endsWith('.md')) list.push(rel + e.name);
  }
  return list;
}
const packed = walk(assets, '', []);
const readJson = (rel) => JSON.parse(fs.readFileSync(path.join(assets, rel), 'utf8'));
const catalogue = readJson('art/sprites.json');
const spriteFile = (name) => '/assets/art/' + path.posix.normalize(catalogue.sprites[name].file);
function scenePictures(rel, seen, pictures) {
  if (seen.has(rel)) return;
  seen.add(rel);
  const doc = readJson(rel);
  const visit = (v) => {
    if (typeof v === 'string') {
      if (Object.hasOwn(catalogue.sprites, v)) pictures.add(spriteFile(v));
      else if (catalogue.collections && Object.hasOwn(catalogue.collections, v))
        for (const s of catalogue.collections[v]) pictures.add(spriteFile(s));
    } else if (Array.isArray(v)) {
      v.forEach(visit);
    } else if (v && typeof v === 'object') {
      Object.values(v).forEach(visit);
    }
  };
  visit(doc.objects);
  for (const inc of doc.include || []) scenePictures(path.posix.join(path.posix.dirname(rel), inc), seen, pictures);
}
const order = readJson('scenes/build.json').scenes;
const header = { scenes: {}, order: order.map((s) => s.name), aliases: {} };
for (const s of order) {
  const pictures = new Set();
  scenePictures('scenes/' + s.file, new Set(), pictures);
  header.scenes[s.name] = [...pictures].sort();
  for (const a of s.aliases || []) header.aliases[a] = s.name;
}
// The first scene's pictures come whole; every other SVG comes as its <svg> tag
// alone (all the program reads of it is the viewBox), and whole in scoop-art.pack,
// which the page fetches once the game shows: a first visit waits for less.
const firstPictures = new Set(header.scenes[order[0].name]);
function packOf(entries, extra) {
  const files = [];
  const bodies = [];
  let offset = 0;
  for (const [file, bytes] of entries) {
    files.push([file, offset, bytes.length]);
    bodies.push(bytes);
    offset += bytes.length;
  }
  const head = Buffer.from(JSON.stringify({ ...extra, files }));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  return Buffer.concat([length, head, ...bodies]);
}
// A JSON file without the spaces and line breaks between its tokens: the same
// values, with a third less to fetch and to read (scenes are indented for people).
// Strings are copied byte for byte; a broken file stays as broken.
function compactJson(bytes) {
  const out = Buffer.alloc(bytes.length);
  let n = 0, inString = false;
  for (let i = 0; i < bytes.length; i++) {
    const c = bytes[i];
    if (inString) {
      out[n++] = c;
      if (c === 0x5c && i + 1 < bytes.length) out[n++] = bytes[++i];  // the escaped byte, whatever it is
      else if (c === 0x22) inString = false;
    } else if (c !== 0x20 && c !== 0x09 && c !== 0x0a && c !== 0x0d) {
      out[n++] = c;
      if (c === 0x22) inString = true;
    }
  }
  return out.subarray(0, n);
}
const main = [], art = [];
for (const rel of packed) {
  const file = '/assets/' + rel;
  const bytes = fs.readFileSync(path.join(assets, rel));
  if (rel.endsWith('.json')) {
    main.push([file, compactJson(bytes)]);
    continue;
  }
  if (!rel.endsWith('.svg') || firstPictures.has(file)) {
    main.push([file, bytes]);
    continue;
  }
  const text = bytes.toString('utf8');
  const tag = text.indexOf('<svg'), end = text.indexOf('>', tag);
  if (tag < 0 || end < 0) {  // not a picture the game can size: whole, and the game says so
    main.push([file, bytes]);
    continue;
  }
  main.push([file, Buffer.from(text.slice(tag, end + 1) + '</svg>\n')]);
  art.push([file, bytes]);
}
write('scoop.pack', packOf(main, { ...header, art: art.map(([file]) => file) }));
write('scoop-art.pack', packOf(art, {}));

// ---- the program, the page and what the browser asks for beside it
for (const f of ['scoop.js', 'scoop.wasm']) copy(path.join(build, f), f);
copy(path.join(web, 'manifest.webmanifest'), 'manifest.webmanifest');
for (const f of fs.readdirSync(path.join(web, 'icons'))) copy(path.join(web, 'icons', f), 'icons/' + f);

// The page's style and script go inside it: the page's first request brings
// everything it needs to start the two big downloads. The script is allowed by
// its hash in the page's Content-Security-Policy, as no other inline script is.
// Where ./dev web installed the closure compiler, the script goes in minified
// (local names only: SIMPLE keeps every property the game and the tests use).
const closure = path.join(web, 'node_modules', 'google-closure-compiler-linux', 'compiler');
const pageScript = fs.existsSync(closure)
  ? execFileSync(closure, ['--js', path.join(web, 'page.js'), '--compilation_level', 'SIMPLE',
                           '--language_in', 'ECMASCRIPT_2020', '--language_out', 'ECMASCRIPT_2020', '--emit_use_strict'], { encoding: 'utf8' })
  : fs.readFileSync(path.join(web, 'page.js'), 'utf8');
const style = fs.readFileSync(path.join(web, 'style.css'), 'utf8');
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(out, f)));
hash.update(fs.readFileSync(path.join(web, 'index.html'))).update(pageScript).update(style);
const version = hash.digest('hex').slice(0, 16);
const scriptHash = createHash('sha256').update(pageScript).digest('base64');
const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
const parts = {
  '__VERSION__': version,
  '<link rel="stylesheet" href="style.css">': '<style>\n' + style + '</style>',
  '<script src="page.js"></script>': '<script>' + pageScript + '</script>',
  "script-src 'self'": `script-src 'self' 'sha256-${scriptHash}'`,
};
let html = page;
for (const [from, to] of Object.entries(parts)) {
  if (!html.includes(from)) throw new Error('make_site: web/index.html has no ' + from);
  html = html.replace(from, () => to);
}
write('index.html', html);

const list = ['./', ...files.filter((f) => f !== 'index.html')];
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace("'__VERSION__'", JSON.stringify(version))
  .replace('__FILES__', JSON.stringify(list, null, 1));
write('sw.js', worker);

// ---- the payload, as a host sends it (gzip -9)
const raw = (f) => fs.statSync(path.join(out, f)).size;
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(out, f)), { level: 9 }).length;
const rows = files.map((f) => [f, raw(f), gz(f)]).sort((a, b) => b[2] - a[2]);
const sum = (r, k) => r.reduce((n, x) => n + x[k], 0);
const program = rows.filter(([f]) => f === 'scoop.wasm' || f === 'scoop.js');
console.log(`web site ${out} (version ${version}): ${files.length} files`);
console.log('  file                       raw B     gzip B');
for (const [f, r, g] of rows) console.log(`  ${f.padEnd(22)}${String(r).padStart(10)}${String(g).padStart(11)}`);
console.log(`  wasm + js             ${String(sum(program, 1)).padStart(10)}${String(sum(program, 2)).padStart(11)}`);
console.log(`  whole game            ${String(sum(rows, 1)).padStart(10)}${String(sum(rows, 2)).padStart(11)}`);
