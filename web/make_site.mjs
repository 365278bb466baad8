// Assembles the web build into one folder that any static server can serve:
// the page, its script and style, the manifest and icons, the wasm program
// with its data file, the SVG sprites beside the page, and the service worker
// with this build's version and file list. Prints the payload in gzip bytes.
//
//   node web/make_site.mjs --build BUILD_DIR --source SOURCE_DIR --out SITE_DIR
//
// The PNG icons are the cone of icons/cone.svg rasterized at 192 and 512 px
// (SDL2_image's IMG_LoadSizedSVG_RW); redraw them when the SVG changes.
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

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const files = [];
function copy(from, to) {
  fs.mkdirSync(path.dirname(path.join(out, to)), { recursive: true });
  fs.copyFileSync(from, path.join(out, to));
  files.push(to);
}

for (const f of ['index.html', 'page.js', 'style.css', 'manifest.webmanifest']) copy(path.join(web, f), f);
for (const f of fs.readdirSync(path.join(web, 'icons'))) copy(path.join(web, 'icons', f), 'icons/' + f);
for (const f of ['scoop.js', 'scoop.wasm', 'scoop.data']) copy(path.join(build, f), f);
const art = path.join(source, 'assets', 'art');
function svgs(dir, rel) {
  if (!fs.existsSync(dir)) return;
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    if (e.isDirectory()) svgs(path.join(dir, e.name), rel + e.name + '/');
    else if (e.name.endsWith('.svg')) copy(path.join(dir, e.name), 'assets/art/' + rel + e.name);
  }
}
svgs(art, '');

const hash = createHash('sha256');
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(out, f)));
const version = hash.digest('hex').slice(0, 16);
const list = ['./', ...files.filter((f) => f !== 'index.html')];
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace("'__VERSION__'", JSON.stringify(version))
  .replace('__FILES__', JSON.stringify(list, null, 1));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
files.push('sw.js');

const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(out, f)), { level: 9 }).length;
const program = gz('scoop.wasm') + gz('scoop.js');
const all = files.reduce((n, f) => n + gz(f), 0);
console.log(`web site ${out} (version ${version}): ${files.length} files; gzip: wasm + js ${program} bytes, ` +
            `data ${gz('scoop.data')} bytes, whole game ${all} bytes`);
